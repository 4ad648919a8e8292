#include "maps/MapLayout.h"

#include "rom/RomTransaction.h"

#include "app/Session.h"
#include "maps/LayoutTable.h"
#include "maps/MapCell.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLoading.h"
#include "maps/MapOpening.h"
#include "maps/TilesetNumbers.h"
#include "repoint/FreeSpace.h"
#include "rom/RomTransaction.h"
#include "undo/StepNames.h"
#include "undo/TilesetStep.h"

#include <algorithm>
#include <vector>

namespace Maps {

namespace {
// Two bytes per cell: 25 cells make 50 bytes, the largest border that is edited at its own size.
constexpr int MaxBorderBytes = LoadedMap::MaxBorderCells * 2;
// The professional view lets maps up to this size break the size rule.
constexpr int ProfessionalLimit = 500;

// Writes each cell low byte first. With count 60, the first 25 cells come from the store and the
// last 5 stay block 0.
QByteArray BorderBytesOf(const LoadedMap& m, int count) {
    // A border larger than the 25 cells held is padded with block 0 rather
    // than written from beyond the store.
    QByteArray bytes(std::max(0, count), '\0');
    for (int i = 0; i < count / 2 && i < LoadedMap::MaxBorderCells; ++i) {
        bytes[2 * i] = char(m.BorderCells[size_t(i)]);
        bytes[2 * i + 1] = char(m.BorderCells[size_t(i)] >> 8);
    }
    return bytes;
}

// Joins the two parallel stores into 16-bit cells, low byte first and row by row without gaps.
// Both stores must hold at least width * height entries.
QByteArray PackCells(const LoadedMap& m, int width, int height) {
    const int count = width * height;
    QByteArray bytes(count * 2, '\0');
    char* out = bytes.data();
    for (int i = 0; i < count; ++i) {
        const uint16_t cell = MapCell::Pack(m.CellBlocks[size_t(i)], m.CellPermissions[size_t(i)]);
        out[2 * i] = char(cell);
        out[2 * i + 1] = char(cell >> 8);
    }
    return bytes;
}

// The count must not exceed MaxBorderBytes, since the loop fills BorderCells without a check of
// its own; LoadFooter tests this or passes 8. Clearing first leaves the cells beyond a small
// border at block 0.
void ReadBorder(Session& s, int count) {
    LoadedMap& m = s.LoadedMap;
    m.BorderCells.fill(0);
    uint8_t raw[MaxBorderBytes + 1] = {};
    s.Rom.ReadArray(m.StoredFooter.Border, raw, MaxBorderBytes + 1, count);
    for (int i = 0; i < count / 2; ++i)
        m.BorderCells[size_t(i)] = uint16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
}
} // namespace

// The size rule solved for the height, rounded down. Width 20 gives 10240 / 35 = 292, less 14 =
// 278, and 35 * 292 = 10220 still fits. Above width 667 the result is below 1, so no height fits.
// The width must be positive.
int MaxMapHeight(int width) {
    return MapBufferSize / (width + 15) - 14;
}

bool CheckMapSize(Session& s, int width, int height, QObject* owner) {
    // Zero (or a negative size, which no map can have) is refused silently.
    if (width <= 0 || height <= 0) {
        MapHooks::Call(s.MapUi.ShowHeaderPage);
        return false;
    }
    // Counted in 64 bits, because the product of two large sizes would overflow an int and could
    // then pass the test.
    if ((int64_t(width) + 15) * (int64_t(height) + 14) <= MapBufferSize)
        return true;
    s.Msg.ShowError(s.Texts("Header", "9333", "Die Maximale MapHöhe bei einer MapBreite von") + " " +
                        QString::number(width) + " " + s.Texts("Header", "9334", "ist:") + " " +
                        QString::number(MaxMapHeight(width)),
                    owner);
    MapHooks::Call(s.MapUi.ShowHeaderPage);
    return false;
}

// Ends in one of three ways: an invalid footer leaves a 1 x 1 map, a border that fits is read as
// it is, and a larger one is cut to 2 x 2 and written back. ReadCells may be called after each of
// them, as it tests FooterValid and MapData itself.
bool LoadFooter(Session& s) {
    LoadedMap& m = s.LoadedMap;
    TRom& rom = s.Rom;
    m.FooterSaveEnabled = false;
    m.FooterValid = false;
    m.CellsRead = false;
    const RomOffset at = m.StoredHeader.Footer;
    // A header without a footer is treated as zero bytes, so that the start of the ROM is not
    // taken for a footer.
    const QByteArray raw = at != 0 ? rom.ReadBytes(at, m.FooterSize) : QByteArray(m.FooterSize, '\0');
    if (!MapFooter::IsValid(raw)) {
        m.MapWidth = m.MapHeight = 1;
        // The edited copy keeps what was read, so that the professional view
        // can repair the footer; the stored one reads no cells.
        m.StoredFooter = MapFooter::FromBytes(raw, rom.Family);
        m.EditedFooter = m.StoredFooter;
        m.StoredFooter.MapData = 0;
        MapHooks::Call(s.MapUi.ShowSlot, MapSlotState::InvalidFooter);
        s.Msg.ShowError(s.Texts("Allgemein", "83", "Ungültiger MapFooter Pointer..."));
        return false;
    }
    m.StoredFooter = MapFooter::FromBytes(raw, rom.Family);
    m.EditedFooter = m.StoredFooter;
    m.FooterValid = true;
    MapHooks::Call(s.MapUi.SetHeaderViewsVisible, true);
    // Only a FRLG footer states its border size. Elsewhere the border is 2 x 2 cells of 2 bytes,
    // hence 8.
    m.BorderBytes = rom.Family == GameFamily::FRLG ? m.StoredFooter.BorderByteCount() : 8;
    if (m.BorderBytes <= MaxBorderBytes) {
        m.MapWidth = uint16_t(m.StoredFooter.Width);
        m.MapHeight = uint16_t(m.StoredFooter.Height);
        ReadBorder(s, m.BorderBytes);
        return true;
    }

    // A FRLG border of more than 25 blocks: the editor works with 2 x 2 and
    // writes that back at once.
    m.EditedFooter.BorderWidth = m.EditedFooter.BorderHeight = 2;
    // Has to be set before SaveFooter below, because SaveBorder writes as many bytes as
    // BorderBytes says.
    m.BorderBytes = 8;
    ReadBorder(s, 8);
    const MapFooter wanted = m.EditedFooter;
    // With keepView set, SaveFooter neither reopens the map nor copies EditedFooter to
    // StoredFooter, so control comes back here with the old footer still in StoredFooter.
    SaveFooter(s, false, true);
    // SaveFooter returns nothing, so success is found by reading the footer back. If it matches,
    // the second LoadFooter finds an 8-byte border and takes the normal way, which ends the
    // recursion.
    const QByteArray again = rom.ReadBytes(at, m.FooterSize);
    if (MapFooter::FromBytes(again, rom.Family) == wanted)
        return LoadFooter(s);
    // The footer could not be written (its size breaks the rule, say): hold
    // the map with a 2 x 2 border instead of trying again and again.
    m.EditedFooter = wanted;
    m.MapWidth = uint16_t(m.StoredFooter.Width);
    m.MapHeight = uint16_t(m.StoredFooter.Height);
    return true;
}

void ReadCells(Session& s) {
    LoadedMap& m = s.LoadedMap;
    TRom& rom = s.Rom;
    m.CellsRead = false;
    const RomOffset data = m.StoredFooter.MapData;
    if (!m.FooterValid || data == 0)
        return;
    // A footer may claim up to 65535 x 65535 cells: count in 64 bits.
    const int64_t count64 = int64_t(m.MapWidth) * int64_t(m.MapHeight);
    const int64_t bytes = count64 * 2;
    // Both ends are tested before the sizes are narrowed to int and the buffer is allocated, so a
    // false footer cannot ask for gigabytes.
    if (!rom.CheckReadStart(data) || !rom.CheckReadEnd(int64_t(data) + bytes)) {
        // Cells that lie outside the file cannot be held: the map is shown
        // as 1 x 1 and nothing is written back for it.
        m.MapWidth = m.MapHeight = 1;
        std::fill(m.CellBlocks.begin(), m.CellBlocks.end(), 0);
        std::fill(m.CellPermissions.begin(), m.CellPermissions.end(), 0);
        return;
    }
    const int count = int(count64);
    m.EnsureCellRoom(count);
    std::vector<uint8_t> buffer(static_cast<size_t>(bytes));
    rom.ReadArray(data, buffer.data(), int(bytes), int(bytes));
    for (int i = 0; i < count; ++i) {
        const uint16_t cell = uint16_t(buffer[size_t(2 * i)] | (buffer[size_t(2 * i + 1)] << 8));
        m.CellBlocks[size_t(i)] = uint16_t(MapCell::BlockOf(cell));
        m.CellPermissions[size_t(i)] = uint8_t(MapCell::PermissionOf(cell));
    }
    // Set only once the whole store is filled, since SaveCells takes it as leave to overwrite the
    // map data in the ROM.
    m.CellsRead = true;
    MapHooks::Call(s.MapUi.DrawMap);
}

bool SaveBorder(Session& s) {
    LoadedMap& m = s.LoadedMap;
    // With an invalid footer there is no known border to write. The result is still true, so that
    // SaveFooter can go on and write a repaired footer.
    if (!m.FooterValid)
        return true;
    const int wanted = m.EditedFooter.BorderByteCount();
    // A border that grew could run into the data behind it, so it needs a new place. Going from 2
    // x 2 to 3 x 3 asks for 18 bytes instead of 8.
    if (s.Rom.Family == GameFamily::FRLG && wanted > m.StoredFooter.BorderByteCount()) {
        RomOffset offset = -1;
        if (!AskForOffset(s, wanted, offset, s.Texts("ProfiHeader", "134", "Rand umpointen"),
                          s.Texts("ProfiHeader", "135", "Rand vergrössern Abgebrochen!")))
            return false;
        m.BorderBytes = wanted;
        m.EditedFooter.Border = offset;
    }
    s.Rom.WriteBytes(m.EditedFooter.Border, BorderBytesOf(m, m.BorderBytes));
    return true;
}

bool SaveCells(Session& s) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    if (!SaveBorder(s))
        return false;
    if (m.CellsRead)
        s.Rom.WriteBytes(m.StoredFooter.MapData, PackCells(m, m.MapWidth, m.MapHeight));
    s.MapChanged = false;
    return true;
}

void SaveFooter(Session& s, bool reopen, bool keepView) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    if (!m.HasLayoutRecord())
        return;
    const int width = int(m.EditedFooter.Width);
    const int height = int(m.EditedFooter.Height);
    if (width == 0 || height == 0) {
        MapHooks::Call(s.MapUi.ShowHeaderPage);
        return;
    }
    if (!CheckMapSize(s, width, height, nullptr)) {
        const bool professional =
            s.Profile.ReadProfileBool("ProfiHeaderAnsicht", ProfileSectionKind::Settings, false);
        if (!professional || width > ProfessionalLimit || height > ProfessionalLimit) {
            MapHooks::Call(s.MapUi.ShowHeaderPage);
            return;
        }
        s.Msg.ShowInfo(
            s.Texts("Header", "9335",
                    "Vorherriger Error wurde ignoriert, weil die Profi Ansicht eingeschalten ist."));
    }
    if (!SaveBorder(s))
        return;
    QByteArray bytes = m.EditedFooter.ToBytes(s.Rom.Family);
    // A footer read as valid held every pointer with 0x08 on top, an offset
    // of 0 as 0x08000000 too. A field still at 0 keeps that form: written as
    // 0 it would make the footer invalid, and the map could not be opened.
    if (m.FooterValid)
        for (int i = 0; i < 4; ++i)
            if (m.EditedFooter.Pointer(i) == 0 && m.StoredFooter.Pointer(i) == 0)
                bytes[8 + 4 * i + 3] = char(0x08);
    s.Rom.WriteBytes(m.StoredHeader.Footer, bytes);
    m.FooterSaveEnabled = false;
    s.FooterChanged = false;
    if (reopen) {
        ReopenMapOrLayout(s);
    } else if (!keepView) {
        m.StoredFooter = m.EditedFooter;
        MapHooks::Call(s.MapUi.ShowHeaderPage);
    }
}

// Unlike ResizeMap, this leaves the ROM and StoredFooter alone and only marks the map as changed.
// A refused size leaves the map untouched.
bool ResizeMapInMemory(Session& s, int width, int height) {
    if (!CheckMapSize(s, width, height, nullptr))
        return false;
    LoadedMap& m = s.LoadedMap;
    const int oldWidth = m.MapWidth;
    const int oldHeight = m.MapHeight;
    std::vector<uint16_t> blocks(size_t(std::max(width * height, int(LoadedMap::MinCellRoom))), 0);
    std::vector<uint8_t> permissions(blocks.size(), 0);
    for (int y = 0; y < std::min(height, oldHeight); ++y)
        for (int x = 0; x < std::min(width, oldWidth); ++x) {
            // The row length changes, so each cell gets a new index: from width 3 to width 5, the
            // cell at x = 2, y = 1 moves from 5 to 7.
            blocks[size_t(y * width + x)] = m.CellBlocks[size_t(y * oldWidth + x)];
            permissions[size_t(y * width + x)] = m.CellPermissions[size_t(y * oldWidth + x)];
        }
    m.CellBlocks = std::move(blocks);
    m.CellPermissions = std::move(permissions);
    m.MapWidth = uint16_t(width);
    m.MapHeight = uint16_t(height);
    m.EditedFooter.Width = uint32_t(width);
    m.EditedFooter.Height = uint32_t(height);
    s.MapChanged = true;
    MapHooks::Call(s.MapUi.InvalidateMapPicture);
    MapHooks::Call(s.MapUi.DrawMap);
    return true;
}

void ResizeMap(Session& s, int width, int height) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    if (!m.HasLayoutRecord() || !m.FooterValid || !CheckMapSize(s, width, height, nullptr))
        return;
    const int cellBytes = width * height * 2;
    RomOffset o = -1;
    if (!AskForOffset(s, m.BorderBytes + cellBytes + m.FooterSize, o, s.Texts("Header", "9330", "MapDaten"),
                      s.Texts("Header", "9331", "Grösse ändern abgebrochen!")))
        return;

    // The maps that use this layout record by its number follow it to its
    // new place: the game loads a map's layout by number but draws a
    // neighbour through the header's pointer, and both must stay equal. The
    // old cells are freed only when nothing else leads to them any more.
    const RomOffset oldFooter = m.StoredHeader.Footer;
    const int number = m.OpenLayoutNumber();
    std::vector<MapHeaderScan::Place> followers;
    bool cellsShared = false;
    for (const MapHeaderScan::Place& p :
         MapHeaderScan::OtherMapsPointingTo(s, m.HeaderOffset, 0, oldFooter)) {
        if (number >= 1 && (s.Rom.ReadLong(p.Header + 0x10) >> 16) == uint32_t(number))
            followers.push_back(p);
        else
            cellsShared = true;
    }
    cellsShared = cellsShared || LayoutTable::OtherEntryLeadsTo(s, number, oldFooter, m.StoredFooter.MapData);

    // The map grows or shrinks at its right and bottom edges.
    const int oldWidth = m.MapWidth;
    const int oldHeight = m.MapHeight;
    std::vector<uint16_t> blocks(size_t(width) * size_t(height), 0);
    std::vector<uint8_t> permissions(blocks.size(), 0);
    for (int y = 0; y < std::min(height, oldHeight); ++y)
        for (int x = 0; x < std::min(width, oldWidth); ++x) {
            blocks[size_t(y * width + x)] = m.CellBlocks[size_t(y * oldWidth + x)];
            permissions[size_t(y * width + x)] = m.CellPermissions[size_t(y * oldWidth + x)];
        }
    if (m.CellsRead && !cellsShared)
        s.Rom.FillBlock(m.StoredFooter.MapData, s.Rom.FreeSpaceByte, oldWidth * oldHeight * 2);

    m.EnsureCellRoom(width * height);
    std::copy(blocks.begin(), blocks.end(), m.CellBlocks.begin());
    std::copy(permissions.begin(), permissions.end(), m.CellPermissions.begin());
    m.MapWidth = uint16_t(width);
    m.MapHeight = uint16_t(height);
    m.EditedFooter.Width = uint32_t(width);
    m.EditedFooter.Height = uint32_t(height);
    m.EditedFooter.Border = o;
    m.EditedFooter.MapData = o + m.BorderBytes;
    s.Rom.WriteBytes(o + m.BorderBytes, PackCells(m, width, height));
    m.CellsRead = true;
    s.MapChanged = false;
    const RomOffset newFooter = o + m.BorderBytes + cellBytes;
    SetLayoutPointer(s, newFooter);
    for (const MapHeaderScan::Place& p : followers)
        s.Rom.WritePointer(p.Header, newFooter);
    SaveFooter(s, true, false);
    TellSharedLayout(s);
}

void TellSharedLayout(Session& s) {
    const LoadedMap& m = s.LoadedMap;
    if (!m.HasLayoutRecord())
        return;
    const auto users = LayoutTable::UsersOf(s, m.OpenLayoutNumber(), m.StoredHeader.Footer, m.HeaderOffset);
    if (users.empty())
        return;
    s.Msg.ShowInfo(s.Texts("Allgemein", "964", "Diese Maps benutzen dasselbe Layout und ändern sich mit:") +
                   " " + LayoutTable::MapList(users));
}

void ChangeTilesets(Session& s, int primary, int secondary) {
    LoadedMap& m = s.LoadedMap;
    if (!m.HasLayoutRecord() || !m.FooterValid)
        return;
    const TilesetStep::Pair before{m.PrimaryTilesetNumber, m.SecondaryTilesetNumber};
    const RomOffset table = s.Tables.TilesetTable;
    m.EditedFooter.PrimaryTileset = TilesetNumbers::OffsetOf(table, s.Rom.Family, primary);
    m.EditedFooter.SecondaryTileset = TilesetNumbers::OffsetOf(table, s.Rom.Family, secondary);
    // Only the two tileset fields are written: a border, size or cells still
    // being edited stay pending (and undoable) rather than reaching the ROM
    // with them.
    {
        RomTransaction change(s.Rom);
        s.Rom.WritePointer(m.StoredHeader.Footer + 0x10, m.EditedFooter.PrimaryTileset);
        s.Rom.WritePointer(m.StoredHeader.Footer + 0x14, m.EditedFooter.SecondaryTileset);
        if (!change.Commit())
            return;
    }
    m.StoredFooter.PrimaryTileset = m.EditedFooter.PrimaryTileset;
    m.StoredFooter.SecondaryTileset = m.EditedFooter.SecondaryTileset;
    MapHooks::Call(s.MapUi.ShowHeaderPage);
    m.PrimaryTilesetNumber = primary;
    m.SecondaryTilesetNumber = secondary;
    MapHooks::Call(s.MapUi.LoadTilesets, m.EditedFooter.PrimaryTileset, m.EditedFooter.SecondaryTileset);
    // Undo and redo come here too: the map shows the new pair's blocks at once.
    MapHooks::Call(s.MapUi.InvalidateMapPicture);
    if (!s.History.IsRestoring())
        TellSharedLayout(s);
    MapHooks::Call(s.MapUi.DrawMap);
    // A pair that was not one of the table's cannot be chosen back.
    if (!s.History.IsRestoring() && before.Primary >= 0 && before.Secondary >= 0 &&
        (before.Primary != primary || before.Secondary != secondary))
        s.History.Record(std::make_unique<TilesetStep>(s, StepNames::Tilesets(s), before,
                                                       TilesetStep::Pair{primary, secondary}));
}

} // namespace Maps
