#pragma once

#include <QStringList>

class Session;

// A map file says nothing about the game it was made for. What can be
// checked against this ROM is: the border size of the family, which of the
// two tilesets is a primary one, and that every cell names a block the
// tileset pair has. A file of another family fails at least one of them.
namespace MapFileFit {
// Whether tileset number is a secondary tileset of this ROM.
bool IsSecondaryTileset(Session& session, int number);

// One line for each thing of the open map-file map that does not fit this
// ROM; empty when it fits.
QStringList Problems(Session& session);
} // namespace MapFileFit
