#include "undo/EditHistory.h"

#include "app/Session.h"
#include "undo/CellStep.h"
#include "undo/EditStep.h"

#include <algorithm>

bool& ChangeFlagOf(Session& s, EditArea area) {
    switch (area) {
    case EditArea::Cells:
        return s.MapChanged;
    case EditArea::Footer:
        return s.FooterChanged;
    case EditArea::Header:
        return s.HeaderChanged;
    case EditArea::Events:
        return s.EventsChanged;
    case EditArea::MapScripts:
        return s.MapScriptsChanged;
    case EditArea::Connections:
        return s.ConnectionsChanged;
    case EditArea::WildPokemon:
    case EditArea::None:
        break;
    }
    return s.WildPokemonChanged;
}

EditHistory::EditHistory(Session& session) : S(session) {
    connect(&Steps, &QUndoStack::indexChanged, this, [this] {
        UpdateFlags();
        emit HistoryChanged();
    });
}

EditHistory::~EditHistory() = default;

void EditHistory::Record(std::unique_ptr<EditStep> step) {
    const int index = Steps.index();
    // Pushing drops the steps above the present point: an area that matched
    // the ROM only up there can no longer get back to it by undo or redo.
    for (int& clean : CleanIndex)
        if (clean > index)
            clean = -1;
    Steps.push(step.release());
}

void EditHistory::BeginStroke(const QString& text) {
    EndStroke();
    Stroke = std::make_unique<CellStep>(S, text);
}

void EditHistory::EndStroke() {
    if (!Stroke)
        return;
    std::unique_ptr<CellStep> stroke = std::move(Stroke);
    if (!stroke->IsEmpty()) {
        stroke->NameByCells();
        Record(std::move(stroke));
    }
}

void EditHistory::Edited(EditArea area, const QString& text, int mergeKey) {
    TrackedPart* part = area == EditArea::None ? nullptr : Parts[size_t(area)].get();
    if (!part || Restoring)
        return;
    if (part->Stale) {
        part->Resync(S);
        return;
    }
    if (std::unique_ptr<EditStep> step = part->StepToNow(S, area, text, mergeKey))
        Record(std::move(step));
}

void EditHistory::Resync(EditArea area) {
    if (area != EditArea::None && Parts[size_t(area)])
        Parts[size_t(area)]->Resync(S);
}

void EditHistory::ResyncAll() {
    for (auto& part : Parts)
        if (part)
            part->Resync(S);
}

void EditHistory::Clear() {
    Stroke.reset();
    for (auto& part : Parts)
        if (part)
            part->Stale = true;
    Steps.clear();
    CleanIndex.fill(0);
    BarrierHit = false;
    emit HistoryChanged();
}

void EditHistory::Barrier() {
    EndStroke();
    // Also when there is no step left to drop: the write may have changed a
    // part that was resynchronised since the last barrier. What differs
    // from the ROM now can no longer be undone back to it.
    for (int a = 0; a < FlaggedAreaCount; ++a)
        CleanIndex[size_t(a)] = ChangeFlagOf(S, EditArea(a)) ? -1 : 0;
    for (auto& part : Parts)
        if (part)
            part->Stale = true;
    Steps.clear();
    BarrierHit = true;
    emit HistoryChanged();
}

void EditHistory::NoteSaved() {
    // Steps recorded after a save never merge into the step before it.
    Steps.setClean();
    for (int a = 0; a < FlaggedAreaCount; ++a) {
        if (ChangeFlagOf(S, EditArea(a)))
            continue;
        CleanIndex[size_t(a)] = Steps.index();
        // A save that moved the part to a new place ended the history: what
        // it holds now is what the ROM holds.
        if (Parts[size_t(a)] && Parts[size_t(a)]->Stale)
            Parts[size_t(a)]->Resync(S);
    }
}

bool EditHistory::StepsOfAreaBetween(EditArea area, int from, int to) const {
    for (int i = std::min(from, to); i < std::max(from, to); ++i)
        if (static_cast<const EditStep*>(Steps.command(i))->Area() == area)
            return true;
    return false;
}

void EditHistory::UpdateFlags() {
    const int index = Steps.index();
    for (int a = 0; a < FlaggedAreaCount; ++a) {
        const EditArea area = EditArea(a);
        // Areas without steps keep their flag: the history knows nothing of them.
        if (!StepsOfAreaBetween(area, 0, Steps.count()))
            continue;
        const int clean = CleanIndex[size_t(a)];
        ChangeFlagOf(S, area) = clean < 0 || StepsOfAreaBetween(area, clean, index);
    }
}
