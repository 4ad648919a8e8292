#pragma once

#include <QImage>
#include <QRect>
#include <vector>

class Session;

// The maps connected below, above, left and right of the open map, dimmed,
// for the map page to show around the map. Only a strip along the shared
// edge is drawn.
struct NeighbourPicture {
    int Record = 0;    // 0-based record of the connection list
    int Direction = 0; // 1 below, 2 above, 3 left, 4 right
    QRect Area;        // in pixels, relative to the open map's top-left corner
    QImage Picture;    // Area's size
};

namespace NeighbourPictures {
// How many blocks deep the strip of a neighbour reaches, and how far a
// neighbour is drawn past the corners of the open map.
constexpr int Depth = 8;

// The pictures of the session's connection list for the open map; empty
// when no map of the ROM is open. Neighbours that cannot be read (no such
// map, a damaged layout or tileset) are left out without a message.
//
// The game has only the open map's tileset pair loaded while the player
// stands in it, so that is what the neighbours are drawn with; a block the
// pair lacks draws black, as on the map itself. With ownTilesets (the
// setting "NachbarnEigeneTilesets") each neighbour is drawn with its own
// pair instead, as it looks when it is opened.
std::vector<NeighbourPicture> Build(Session& session, bool ownTilesets = false);

// The setting "NachbarnEigeneTilesets" (off by default).
bool OwnTilesetsSetting(Session& session);
} // namespace NeighbourPictures
