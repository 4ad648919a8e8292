#pragma once

#include "gfx/TilesetPair.h"

class QImage;
class Session;

// Loading the open map's tileset pair and composing its block pictures.

// Loads what differs from the loaded pair (the primary also when only the
// secondary changes and the primary is FRLG's 12 or Emerald's 16), works out
// the block count, reads the records of every block of the pair again (their
// pictures are composed anew when drawn) and redraws the block palette. A
// pair that is already loaded changes nothing.
void LoadTilesets(Session& session, int primary, int secondary);

// What opening a map does with the two tileset header offsets of its footer:
// reads both headers into the pair (so a map reopened after a header write
// sees the new ones) and loads the tilesets by their numbers.
void LoadMapTilesets(Session& session, RomOffset primaryHeader, RomOffset secondaryHeader);

// The block counts of a tileset pair, from where the blocks and behaviours
// of both tilesets lie (and the ini files): what loading the pair works out,
// without loading it.
PairBlockCounts CountPairBlocks(Session& session, RomOffset primaryBlocks, RomOffset primaryBehaviours,
                                RomOffset secondaryBlocks, RomOffset secondaryBehaviours, int secondary);

// How many blocks a primary tileset really has: Teil1Bloecke, or the
// distance to its behaviours where they follow its blocks sooner.
int PrimaryBlockCountOf(RomOffset blocks, RomOffset behaviours, int teil1Bloecke);

// Reads one tileset's tiles into gfx (its rows already set) and decodes them.
void ReadTiles(Session& session, const TilesetHeader& header, TGFX& gfx);

// Reads the 16-byte records of blocks first .. end - 1 at offset into the
// pair, whose pictures of them are composed anew when next drawn; gives the
// offset behind the last record.
RomOffset ReadBlockRecords(Session& session, int first, int end, RomOffset offset);

// One block as the map shows it: the bottom layer opaque, the top layer over
// it except where its pixels have colour number 0, with flips; in the
// colours given, at (x, y) of an RGB888 picture that holds the 16 x 16.
void ComposeBlockAt(const TilesetPair& pair, const TPalette& colours, int tilesetHeight, const Block& block,
                    QImage& picture, int x, int y);
// The same in the pair's colours into a 16 x 16 picture.
void ComposeBlock(const TilesetPair& pair, int tilesetHeight, const Block& block, QImage& picture);

// What "Blocks neu laden" does: counts the pair's blocks again from the
// headers as they stand, reads their records and composes every block picture
// of both tilesets anew from the tiles and colours in memory (as each is
// drawn), then redraws the block palette.
void RebuildAllBlockImages(Session& session);

// Composes a block record with the pair's tiles and colours into a 16 x 16
// picture.
void ComposeBlockPicture(Session& session, const Block& record, QImage& picture);
// Composes one block's picture from its record (nothing for a block the pair
// does not really have).
void ComposeBlockImage(Session& session, int block, const Block& record);

// Renders a global tile with its tileset's DrawTile; the picture is that
// tileset's TileBitmap.
const QImage& DrawTileByNumber(Session& session, int tile, int palette);

// Writes the kept copies of both headers to their places and reopens the map.
void WriteTilesetHeaders(Session& session);
