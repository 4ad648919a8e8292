#pragma once

#include "maps/LoadedMap.h"
#include "undo/EditStep.h"

#include <array>

// The border cells before and after an edit of the border.
class BorderStep : public EditStep {
public:
    using Cells = std::array<uint16_t, LoadedMap::MaxBorderCells>;
    BorderStep(Session& session, const QString& text, const Cells& before, const Cells& after);

protected:
    void Restore(bool after) override;

private:
    Cells Before;
    Cells After;
};
