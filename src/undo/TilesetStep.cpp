/*
 * Restore hands one of two stored pairs to Maps::ChangeTilesets; EditArea::None ties the step to
 * no flagged area.
 */
#include "undo/TilesetStep.h"

#include "maps/MapLayout.h"

TilesetStep::TilesetStep(Session& session, const QString& text, Pair before, Pair after)
    : EditStep(session, EditArea::None, text), Before(before), After(after) {}

void TilesetStep::Restore(bool after) {
    const Pair p = after ? After : Before;
    Maps::ChangeTilesets(S, p.Primary, p.Secondary);
}
