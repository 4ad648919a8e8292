/*
 * Both directions run Restore inside a RestoringScope, so the edits it makes record no further
 * steps; Recorded lets the push's own redo pass.
 */
#include "undo/EditStep.h"

#include "app/Session.h"
#include "undo/EditHistory.h"

EditStep::EditStep(Session& session, EditArea area, const QString& text) : S(session), StepArea(area) {
    setText(text);
}

void EditStep::undo() {
    EditHistory::RestoringScope restoring(S.History);
    Restore(false);
}

void EditStep::redo() {
    if (Recorded) {
        EditHistory::RestoringScope restoring(S.History);
        Restore(true);
    }
    Recorded = true;
}
