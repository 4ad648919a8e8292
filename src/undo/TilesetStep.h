#pragma once

#include "undo/EditStep.h"

// A change of the map's two tilesets. The footer takes it at once, so undo
// and redo write the footer again (back to the very bytes it held) instead
// of touching a change flag.
class TilesetStep : public EditStep {
public:
    struct Pair {
        int Primary = 0;
        int Secondary = 0;
    };
    TilesetStep(Session& session, const QString& text, Pair before, Pair after);

protected:
    void Restore(bool after) override;

private:
    Pair Before;
    Pair After;
};
