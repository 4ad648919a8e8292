#pragma once

#include "gfx/TilesetRecords.h"
#include "tiles/BlockUsers.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

class QObject;
class Session;
class TilesetSide;

// Block files (".bvd"): a tileset's blocks with their behaviours.
//   u32 n | n block records of 16 bytes | n behaviour records | mark
// The behaviour records are 4 bytes when the mark is "FRLG" and 2 bytes when
// it is "RSE " (written from a Ruby, Sapphire or Emerald ROM).
namespace BlockFile {

// The largest count a file may hold: every block of a pair.
constexpr int MaxBlocks = 1024;

struct Contents {
    GameFamily Family = GameFamily::E; // FRLG for 4-byte records, else RS/E
    std::vector<Block> Blocks;
    // As stored: bytes 0..3 (FRLG) or 0..1 (RS/E).
    std::vector<std::array<uint8_t, 4>> Behaviours;
};

QByteArray Encode(const Contents& contents);

enum class DecodeError { None, Damaged, TooMany };
// Checks the mark, that the size matches the count and that the count fits
// maxBlocks before anything is read. With countMayBeShort, a file whose
// count field is one less than the records it holds loads them all.
DecodeError Decode(const QByteArray& bytes, int maxBlocks, bool countMayBeShort, Contents& contents);

// One behaviour record in the layout of another family: the behaviour byte
// carries over, the layer type moves between RS/E byte 1 bits 4-5 and FRLG
// byte 3 bits 5-6; terrain and encounter type have no place in RS/E.
std::array<uint8_t, 4> ConvertBehaviour(const std::array<uint8_t, 4>& record, GameFamily from, GameFamily to);

// The tileset's blocks and behaviours as a file.
Contents ReadFromRom(Session& session, const TilesetSide& side);

// "Blöcke" → "Tileset1/2 Speichern".
bool SaveBlocksToFile(Session& session, const TilesetSide& side, const QString& path,
                      QObject* owner = nullptr);
bool SaveWithDialog(Session& session, bool primary, QObject* owner = nullptr);

// "Blöcke" → "Tileset1/2 Laden". A primary keeps the blocks the file does
// not hold (and may grow up to its share); a secondary gets the file's
// count. A file that holds what the tileset has writes nothing. The same
// number of records in a place that is the tileset's alone are written where
// they are; otherwise they go to a new place, the old one is freed unless
// another tileset uses it and the headers are written. Then the blocks are
// drawn again. Blocks that maps use and the file no longer has are asked
// about (or refused) first. False when the file was refused or nothing could
// be written; true also when nothing needed to be.
bool LoadBlocksFromFile(Session& session, const TilesetSide& side, const QString& path,
                        BlockUsers::WhenInUse whenInUse = BlockUsers::WhenInUse::Ask,
                        QObject* owner = nullptr);
// The same for a block file's bytes.
bool LoadBlocks(Session& session, const TilesetSide& side, const QByteArray& bytes,
                BlockUsers::WhenInUse whenInUse = BlockUsers::WhenInUse::Ask, QObject* owner = nullptr);
bool LoadWithDialog(Session& session, bool primary, QObject* owner = nullptr);

const QString& FileFilter();

} // namespace BlockFile
