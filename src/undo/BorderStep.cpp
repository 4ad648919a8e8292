#include "undo/BorderStep.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "undo/StepNames.h"

BorderStep::BorderStep(Session& session, const QString& text, const Cells& before, const Cells& after,
                       int stroke)
    : EditStep(session, EditArea::Cells, text), BaseText(text), Before(before), After(after), Stroke(stroke) {
    Name();
}

bool BorderStep::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const BorderStep*>(other);
    if (!next || next->Stroke != Stroke)
        return false;
    After = next->After;
    Name();
    return true;
}

void BorderStep::Name() {
    int changed = 0;
    for (size_t i = 0; i < Before.size(); ++i)
        changed += Before[i] != After[i];
    setText(StepNames::WithCells(S, BaseText, changed));
}

void BorderStep::Restore(bool after) {
    emit S.MapEdit.Signals.BorderChanging();
    S.LoadedMap.BorderCells = after ? After : Before;
    DrawBorder(S);
    emit S.MapEdit.Signals.BorderChanged();
}
