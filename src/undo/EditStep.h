#pragma once

#include "undo/EditArea.h"

#include <QUndoCommand>

class Session;

// One step of the edit history. A step is recorded after its edit has been
// made, so the first redo() that QUndoStack::push runs does nothing; later
// ones bring the "after" state back.
class EditStep : public QUndoCommand {
public:
    EditStep(Session& session, EditArea area, const QString& text);

    EditArea Area() const { return StepArea; }

    void undo() final;
    void redo() final;

protected:
    // Puts the state before (after = false) or after the edit back into the
    // open map and brings what shows it up to date.
    virtual void Restore(bool after) = 0;

    Session& S;

private:
    EditArea StepArea;
    bool Recorded = false;
};
