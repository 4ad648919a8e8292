#include "events/EventUndo.h"

#include "app/Session.h"

#include <tuple>
#include <utility>
#include <vector>

namespace EventUndo {

namespace {
struct EventsState {
    std::array<uint8_t, 4> Counts{};
    std::vector<PeopleEvent> People;
    std::vector<WarpEvent> Warps;
    std::vector<ScriptEvent> Scripts;
    std::vector<SignpostEvent> Signposts;
    // The entries with their table index: an entry given back its own map
    // is this map's again.
    std::vector<std::pair<FlugPosEntry, int>> FlugPos;
    bool operator==(const EventsState&) const = default;
};

template <class R, size_t N> std::vector<R> FirstOf(const std::array<R, N>& records, int count) {
    return {records.begin(), records.begin() + std::clamp(count, 0, int(N))};
}

// Slots past the kept records keep their old contents; the restored counts leave them out.
template <class R, size_t N> void PutBack(std::array<R, N>& records, const std::vector<R>& kept) {
    std::copy(kept.begin(), kept.begin() + std::min(kept.size(), N), records.begin());
}

EventsState Capture(Session& s) {
    const MapEvents& e = s.LoadedMap.Events;
    EventsState state;
    state.Counts = e.WorkingEventHeader.Counts;
    state.People = FirstOf(e.People, state.Counts[0]);
    state.Warps = FirstOf(e.Warps, state.Counts[1]);
    state.Scripts = FirstOf(e.Scripts, state.Counts[2]);
    state.Signposts = FirstOf(e.Signposts, state.Counts[3]);
    for (const FlugPosItem& item : e.FlugPos)
        state.FlugPos.push_back({item.Entry, item.TableIndex});
    return state;
}

void Apply(Session& s, const EventsState& state) {
    MapEvents& e = s.LoadedMap.Events;
    e.WorkingEventHeader.Counts = state.Counts;
    PutBack(e.People, state.People);
    PutBack(e.Warps, state.Warps);
    PutBack(e.Scripts, state.Scripts);
    PutBack(e.Signposts, state.Signposts);
    for (size_t i = 0; i < e.FlugPos.size() && i < state.FlugPos.size(); ++i)
        std::tie(e.FlugPos[i].Entry, e.FlugPos[i].TableIndex) = state.FlugPos[i];
    if (e.SelectedRecord >= e.Count(e.SelectedKind))
        e.SelectedRecord = std::max(0, e.Count(e.SelectedKind) - 1);
    MapHooks::Call(s.MapUi.ShowEvents);
}
} // namespace

void Install(Session& s) {
    s.History.TrackPart<EventsState>(EditArea::Events, Capture, Apply);
}

int DragKey(int drag) {
    return 0x10000000 + (drag & 0xFFFFFF);
}

int RecordKey(int kind, int record) {
    return 0x20000000 + kind * 0x1000 + record;
}

} // namespace EventUndo
