#include "tiles/BlockFile.h"

#include "app/Session.h"
#include "gfx/TilesetLoader.h"
#include "tiles/BehaviourFields.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"
#include "rom/RomTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace BlockFile {

namespace {
constexpr char MarkFrlg[] = "FRLG";
// The trailing blank pads the mark to the four bytes that Encode appends and Decode compares.
constexpr char MarkRse[] = "RSE ";

int RecordSize(GameFamily family) {
    return BlockBehaviour::Size(family);
}

// Little-endian: the bytes 80 02 00 00 give 0x280, which is 640. Each byte is widened before its
// shift, since a high byte of 0x80 or more would overflow a signed int.
uint32_t U32(const uint8_t* b) {
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

QString PresetName(const TilesetSide& side) {
    return "Tileset" + QString::number(side.Number());
}

QString Cancelled(Session& s) {
    return s.Texts("BlockEditorForm", "130920", "Blocks ändern abgebrochen!");
}

// The records a tileset has in the ROM, read before anything is freed.
struct RomRecords {
    QByteArray Blocks;
    QByteArray Behaviours;
};
RomRecords ReadRecords(Session& s, const TilesetSide& side, int count) {
    const int size = RecordSize(s.Rom.Family);
    RomRecords r;
    r.Blocks = s.Rom.ReadBytes(side.Blocks(), count * Block::Size);
    // A tileset without a behaviour table gets zero bytes of the full length, so callers can index
    // count records either way.
    r.Behaviours = side.Behaviours() != 0 ? s.Rom.ReadBytes(side.Behaviours(), count * size)
                                          : QByteArray(count * size, '\0');
    return r;
}
} // namespace

// Layout: a 4-byte count, all blocks, all behaviour records, then the 4-byte mark. With 4-byte
// records, three blocks take 8 + 3 * 20 = 68 bytes. Behaviours must hold at least as many elements
// as Blocks, because it is indexed by the block count.
QByteArray Encode(const Contents& c) {
    const int n = static_cast<int>(c.Blocks.size());
    const int size = RecordSize(c.Family);
    QByteArray bytes;
    bytes.reserve(8 + n * (16 + size));
    for (int i = 0; i < 4; ++i)
        bytes.append(static_cast<char>((uint32_t(n) >> (8 * i)) & 0xFF));
    uint8_t raw[Block::Size];
    for (const Block& b : c.Blocks) {
        b.ToBytes(raw);
        bytes.append(reinterpret_cast<const char*>(raw), Block::Size);
    }
    // Each record sits in a 4-byte array in memory, but just the family's record size goes into
    // the file.
    for (int k = 0; k < n; ++k)
        bytes.append(reinterpret_cast<const char*>(c.Behaviours[size_t(k)].data()), size);
    bytes.append(c.Family == GameFamily::FRLG ? MarkFrlg : MarkRse, 4);
    return bytes;
}

// Contents is filled only after all checks have passed, so on an error the caller's object is
// unchanged.
DecodeError Decode(const QByteArray& bytes, int maxBlocks, bool countMayBeShort, Contents& c) {
    if (bytes.size() < 8)
        return DecodeError::Damaged;
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    const QByteArray mark = bytes.right(4);
    GameFamily family;
    if (mark == MarkFrlg)
        family = GameFamily::FRLG;
    else if (mark == MarkRse)
        family = GameFamily::E;
    else
        return DecodeError::Damaged;
    const int size = RecordSize(family);
    const int64_t stored = U32(b);
    // The count is also derived from the file size and has to come out even. With 4-byte records
    // 68 bytes give 3, while 70 bytes leave a remainder of 2 and count as damaged.
    const int64_t records = (int64_t(bytes.size()) - 8) / (16 + size);
    if ((int64_t(bytes.size()) - 8) % (16 + size) != 0)
        return DecodeError::Damaged;
    int64_t n = stored;
    if (records != stored) {
        // With countMayBeShort a stored count one below the real one is accepted and the size
        // decides: stored 99 with data for 100 yields 100 blocks. Any other difference is damage.
        if (!(countMayBeShort && records == stored + 1))
            return DecodeError::Damaged;
        n = records;
    }
    if (n < 1)
        return DecodeError::Damaged;
    if (n > maxBlocks || n > MaxBlocks)
        return DecodeError::TooMany;
    c.Family = family;
    c.Blocks.resize(size_t(n));
    c.Behaviours.assign(size_t(n), {0, 0, 0, 0});
    for (int64_t k = 0; k < n; ++k)
        c.Blocks[size_t(k)] = Block::FromBytes(b + 4 + k * Block::Size);
    // The behaviours start after all n blocks, so the corrected n must be used here, not the
    // stored count.
    const uint8_t* behaviours = b + 4 + n * Block::Size;
    for (int64_t k = 0; k < n; ++k)
        std::copy_n(behaviours + k * size, size, c.Behaviours[size_t(k)].begin());
    return DecodeError::None;
}

// Byte 0 is carried over as it is. The layer type moves between byte 3 in FRLG records and byte 1
// in the others, re-encoded for the target, and the remaining bits become 0. Between families with
// the same layout the record passes unchanged.
std::array<uint8_t, 4> ConvertBehaviour(const std::array<uint8_t, 4>& r, GameFamily from, GameFamily to) {
    const bool fromFrlg = from == GameFamily::FRLG;
    const bool toFrlg = to == GameFamily::FRLG;
    if (fromFrlg == toFrlg)
        return r;
    using namespace BehaviourFields;
    if (toFrlg)
        return {r[0], 0, 0, static_cast<uint8_t>(WithLayerType(to, 0, LayerTypeOf(from, r[1])))};
    return {r[0], static_cast<uint8_t>(WithLayerType(to, 0, LayerTypeOf(from, r[3]))), 0, 0};
}

// Takes the records as they stand in the ROM, so edits in the block editor that have not been
// saved are not included.
Contents ReadFromRom(Session& s, const TilesetSide& side) {
    const int n = side.BlockCount();
    const int size = RecordSize(s.Rom.Family);
    const RomRecords r = ReadRecords(s, side, n);
    Contents c;
    c.Family = s.Rom.Family;
    c.Blocks.resize(size_t(n));
    c.Behaviours.assign(size_t(n), {0, 0, 0, 0});
    const auto* blocks = reinterpret_cast<const uint8_t*>(r.Blocks.constData());
    const auto* behaviours = reinterpret_cast<const uint8_t*>(r.Behaviours.constData());
    for (int k = 0; k < n; ++k) {
        c.Blocks[size_t(k)] = Block::FromBytes(blocks + k * Block::Size);
        std::copy_n(behaviours + k * size, size, c.Behaviours[size_t(k)].begin());
    }
    return c;
}

bool SaveBlocksToFile(Session& s, const TilesetSide& side, const QString& path, QObject* owner) {
    // The ROM is read and encoded before the old file is removed. A write that stores fewer bytes
    // than asked counts as a failure too.
    const QByteArray bytes = Encode(ReadFromRom(s, side));
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        s.Msg.ShowError(s.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."), owner);
        return false;
    }
    return true;
}

bool SaveWithDialog(Session& s, bool primary, QObject* owner) {
    const TilesetSide side(s, primary);
    QString name = s.Ask.SaveFileName(PresetName(side), FileFilter(), owner);
    if (name.isEmpty()) {
        s.Msg.ShowInfo(s.Texts("BlockEditorForm", "130910", "Blocks Speichern abgebrochen!"), owner);
        return false;
    }
    // The ending is added only when none was typed: "Tileset3" becomes "Tileset3.bvd", while
    // "a.txt" stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += ".bvd";
    return SaveBlocksToFile(s, side, name, owner);
}

bool LoadBlocksFromFile(Session& s, const TilesetSide& side, const QString& path, QObject* owner) {
    RomTransaction action(s.Rom);
    if (side.HeaderOffset() == 0)
        return false;
    if (!QFileInfo::exists(path)) {
        s.Msg.ShowInfo(s.Texts("Allgemein", "90", "Datei nicht gefunden!"), owner);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        s.Msg.ShowError(QStringLiteral("TolbrekError(11): The File could not be open."), owner);
        return false;
    }
    // No block file is larger than a whole pair's blocks; a bigger one is
    // not read at all.
    if (file.size() > 8 + int64_t(MaxBlocks) * 20) {
        s.Msg.ShowError(s.Texts("BlockEditorForm", "130923",
                                "Die Blockdatei ist beschädigt oder hat kein bekanntes Format."),
                        owner);
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    const GameFamily family = s.Rom.Family;
    const TilesetPair& t = s.Gfx.Tilesets;
    const int capacity = side.IsPrimary() ? t.Teil1Bloecke : TilesetPair::MaxBlocks - t.Teil1Bloecke;
    Contents c;
    switch (Decode(bytes, capacity, !side.IsPrimary(), c)) {
    case DecodeError::None:
        break;
    case DecodeError::Damaged:
        s.Msg.ShowError(s.Texts("BlockEditorForm", "130923",
                                "Die Blockdatei ist beschädigt oder hat kein bekanntes Format."),
                        owner);
        return false;
    case DecodeError::TooMany:
        s.Msg.ShowError(s.Texts("BlockEditorForm", "130924",
                                "Die Blockdatei hat mehr Blocks, als dieses Tileset haben kann. Höchstens:") +
                            " " + QString::number(capacity),
                        owner);
        return false;
    }
    const bool otherFamily = (c.Family == GameFamily::FRLG) != (family == GameFamily::FRLG);
    if (otherFamily)
        s.Msg.ShowInfo(
            s.Texts("BlockEditorForm", "130925",
                    "Die Blockdatei stammt aus einem Spiel der anderen Reihe: nur die Ebenen der "
                    "Blocks werden umgerechnet; Verhalten, Gelände und Begegnungsart passen nicht."),
            owner);

    const int old = side.BlockCount();
    const int fileCount = static_cast<int>(c.Blocks.size());
    // A primary keeps what the file does not hold; a secondary has the file's count.
    const int count = side.IsPrimary() ? std::max(fileCount, old) : fileCount;
    const int size = RecordSize(family);
    const RomRecords before = ReadRecords(s, side, old);
    QByteArray blocks(count * Block::Size, '\0');
    QByteArray behaviours(count * size, '\0');
    blocks.replace(0, std::min(before.Blocks.size(), blocks.size()), before.Blocks.left(blocks.size()));
    behaviours.replace(0, std::min(before.Behaviours.size(), behaviours.size()),
                       before.Behaviours.left(behaviours.size()));
    uint8_t raw[Block::Size];
    for (int k = 0; k < fileCount; ++k) {
        c.Blocks[size_t(k)].ToBytes(raw);
        blocks.replace(k * Block::Size, Block::Size, reinterpret_cast<const char*>(raw), Block::Size);
        const auto record = ConvertBehaviour(c.Behaviours[size_t(k)], c.Family, family);
        behaviours.replace(k * size, size, reinterpret_cast<const char*>(record.data()), size);
    }

    RomOffset p = -1;
    if (!TilesetWrites::AskForAlignedOffset(
            s, count * (Block::Size + size), TilesetWrites::BehaviourAlignment(family), p,
            s.Texts("BlockEditorForm", "130921", "Block/Verhaltens Daten"), Cancelled(s), owner))
        return false;
    using TilesetShares::Part;
    TilesetWrites::FreeUnlessShared(s, side, Part::Blocks, side.Blocks(), old * Block::Size);
    TilesetWrites::FreeUnlessShared(s, side, Part::Behaviours, side.Behaviours(), old * size);
    s.Rom.WriteBytes(p, blocks);
    s.Rom.WriteBytes(p + count * Block::Size, behaviours);
    side.SetBlockPlaces(p, p + count * Block::Size);
    if (!side.IsPrimary())
        s.RomIniFile.WriteInteger("AnzBlöcke", QString::number(side.Number()), count);
    WriteTilesetHeaders(s);
    TilesetWrites::ReloadBlocks(s);
    return true;
}

// An empty name means the dialog was cancelled; the user is told and nothing is read.
bool LoadWithDialog(Session& s, bool primary, QObject* owner) {
    const TilesetSide side(s, primary);
    const QString name = s.Ask.OpenFileName(PresetName(side), FileFilter(), owner);
    if (name.isEmpty()) {
        s.Msg.ShowInfo(Cancelled(s), owner);
        return false;
    }
    return LoadBlocksFromFile(s, side, name, owner);
}

// Label and pattern alternate, separated by bars. The string is static so that the returned
// reference stays valid.
const QString& FileFilter() {
    static const QString filter =
        "Block Editor, Block und Verhaltens Daten (*.bvd)|*.bvd|Alle Dateien (*.*)|*.*";
    return filter;
}

} // namespace BlockFile
