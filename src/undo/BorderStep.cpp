/*
 * Undoes or redoes a border edit by copying the whole stored array back and redrawing, between the
 * BorderChanging and BorderChanged signals.
 */
#include "undo/BorderStep.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"

BorderStep::BorderStep(Session& session, const QString& text, const Cells& before, const Cells& after)
    : EditStep(session, EditArea::Cells, text), Before(before), After(after) {}

void BorderStep::Restore(bool after) {
    emit S.MapEdit.Signals.BorderChanging();
    S.LoadedMap.BorderCells = after ? After : Before;
    DrawBorder(S);
    emit S.MapEdit.Signals.BorderChanged();
}
