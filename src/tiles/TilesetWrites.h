#pragma once

#include "tiles/TilesetShares.h"

#include <QString>
#include <vector>

class QObject;
class Session;
class TilesetSide;

// What every tileset operation that moves or rewrites data does the same way.
namespace TilesetWrites {

// AskForOffset, and a place that is not a multiple of alignment refused with
// a message and the cancel text (the game reads LZ77 tiles and FRLG
// behaviours with 32-bit loads, blocks and RS/E behaviours with 16-bit ones).
bool AskForAlignedOffset(Session& session, int32_t byteCount, int alignment, RomOffset& offset,
                         const QString& caption, const QString& cancelText, QObject* owner = nullptr);

// Fills the old place of one part of a tileset with the free-space byte,
// unless another tileset's header points into it: shared data stays where it
// is for the others. True when it was freed.
bool FreeUnlessShared(Session& session, const TilesetSide& side, TilesetShares::Part part, RomOffset start,
                      int length);

// An in-place write that changes other tilesets too says which.
void TellSharedWrite(Session& session, const std::vector<int>& others, QObject* owner = nullptr);

// "Blocks neu laden": the pair's blocks counted and drawn again, the block
// palette and the map's pictures redrawn.
void ReloadBlocks(Session& session);
// The map picture and what is drawn from it (border, events, the permission
// overlay when its page is shown) drawn anew from the block pictures.
void RedrawMapPictures(Session& session);

// The alignments the game needs.
int BlockAlignment();
int BehaviourAlignment(GameFamily family);
constexpr int TileAlignment = 4;

} // namespace TilesetWrites
