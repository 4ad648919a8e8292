#pragma once

#include "maps/LoadedMap.h"
#include "undo/EditStep.h"

#include <array>

// The border cells before and after an edit of the border. The steps of
// one stroke (the same stroke number, -1: none) that follow each other
// become one.
class BorderStep : public EditStep {
public:
    using Cells = std::array<uint16_t, LoadedMap::MaxBorderCells>;
    BorderStep(Session& session, const QString& text, const Cells& before, const Cells& after,
               int stroke = -1);

    int id() const override { return Stroke < 0 ? -1 : MergeKey; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Restore(bool after) override;

private:
    // What the step's name counts: the cells it changes.
    void Name();

    static constexpr int MergeKey = 0x60000000;
    QString BaseText;
    Cells Before;
    Cells After;
    int Stroke;
};
