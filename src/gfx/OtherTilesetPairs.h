#pragma once

#include "gfx/TilesetPair.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

class QImage;
class Session;

// Tileset pairs other than the open map's, for pictures of other maps' blocks
// (the neighbours around the map, a piece pasted from a map of another pair).
// The open map's own pair is used as it is; another pair is read once, and
// only the blocks asked for get pictures. Reads are quiet.
class OtherTilesetPairs {
public:
    explicit OtherTilesetPairs(Session& session) : S(session) {}

    // The pair of these two tileset headers; null when it cannot be read.
    TilesetPair* Get(RomOffset primary, RomOffset secondary);
    // The picture of a block of the pair, composed the first time it is
    // asked for; null when the block has no record in the file.
    const QImage* Block(TilesetPair& pair, int block);

private:
    int TilesetHeight() const;
    bool Readable(const TilesetHeader& header) const;
    std::unique_ptr<TilesetPair> Load(RomOffset primary, RomOffset secondary);

    Session& S;
    std::map<std::pair<RomOffset, RomOffset>, std::unique_ptr<TilesetPair>> Loaded;
    std::set<std::pair<RomOffset, RomOffset>> Failed;
};
