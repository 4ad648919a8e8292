#include "wild/WildSession.h"

#include "app/Session.h"
#include "wild/WildEditing.h"

namespace WildSession {

namespace {
// What the history keeps of the wild data: the rate word and the slots of
// each category, without where they lie.
struct WildEdits {
    std::array<uint32_t, WildCategory::Count> Rates{};
    std::array<std::array<EncounterSlot, WildCategory::MaxSlots>, WildCategory::Count> Slots{};
    bool operator==(const WildEdits&) const = default;
};

WildEdits Capture(Session& s) {
    WildEdits edits;
    for (size_t c = 0; c < edits.Rates.size(); ++c) {
        edits.Rates[c] = s.Wild.Categories[c].RateWord;
        edits.Slots[c] = s.Wild.Categories[c].Slots;
    }
    return edits;
}

void Apply(Session& s, const WildEdits& edits) {
    for (size_t c = 0; c < edits.Rates.size(); ++c) {
        s.Wild.Categories[c].RateWord = edits.Rates[c];
        s.Wild.Categories[c].Slots = edits.Slots[c];
    }
    MapHooks::Call(s.MapUi.ShowWildPokemon);
}
} // namespace

void InstallHooks(Session& s) {
    ChainHook(s.MapUi.LoadWildPokemon, [&s] {
        WildEditing::Load(s);
        // A map given wild data anew is read again: that is what the ROM holds.
        s.History.Resync(EditArea::WildPokemon);
    });
    s.Writers.WildPokemon = [&s] { WildEditing::Save(s); };
    s.History.TrackPart<WildEdits>(EditArea::WildPokemon, Capture, Apply);
}

void LoadForRom(Session& s) {
    s.Wild = WildState{};
    s.WildPokemonChanged = false;
}

} // namespace WildSession
