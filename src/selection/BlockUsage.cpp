#include "selection/BlockUsage.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "maps/MapCell.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapHooks.h"
#include "maps/StoredLayout.h"
#include "maps/TilesetNumbers.h"
#include "rom/RomTransaction.h"
#include "undo/CellStep.h"
#include "undo/EditHistory.h"
#include "undo/StepNames.h"

#include <algorithm>
#include <set>

namespace BlockUsage {

namespace {
bool IsOpenMap(const Session& s, int bank, int map) {
    const LoadedMap& m = s.LoadedMap;
    return m.HeaderOffset != 0 && m.CellsRead && m.BankNumber == bank && m.MapNumber == map;
}

// The open map's cells as the editor holds them.
std::vector<uint16_t> OpenMapCells(const Session& s) {
    const LoadedMap& m = s.LoadedMap;
    std::vector<uint16_t> cells(size_t(m.CellCount()));
    for (int i = 0; i < m.CellCount(); ++i)
        cells[size_t(i)] = m.Cell(i);
    return cells;
}

int CountBlock(const std::vector<uint16_t>& cells, int block) {
    return int(std::count_if(cells.begin(), cells.end(),
                             [block](uint16_t cell) { return MapCell::BlockOf(cell) == block; }));
}

uint16_t Replaced(uint16_t cell, int to, const std::optional<int>& permission) {
    return MapCell::Pack(to, permission ? *permission : MapCell::PermissionOf(cell));
}

bool Matches(const Use& use, const Session& s, Scope scope) {
    const LoadedMap& m = s.LoadedMap;
    switch (scope) {
    case Scope::OpenMap:
        return use.OpenMap;
    case Scope::OpenMapsPair:
        return use.PrimaryTileset == m.PrimaryTilesetNumber &&
               use.SecondaryTileset == m.SecondaryTilesetNumber;
    case Scope::AllMaps:
        return true;
    }
    return false;
}

Replacement Start(int tileset, int from, int to, std::optional<int> permission) {
    Replacement r;
    r.Tileset = tileset;
    r.From = from & 0x3FF;
    r.To = to & 0x3FF;
    if (permission)
        r.Permission = *permission & 0x3F;
    return r;
}

void ReplaceInOpenMap(Session& s, const Replacement& r) {
    LoadedMap& m = s.LoadedMap;
    const QRect area(0, 0, m.MapWidth, m.MapHeight);
    const CellRecorder undo(s, StepNames::Replace(s), area);
    emit s.MapEdit.Signals.CellsChanging(area);
    for (int i = 0; i < m.CellCount(); ++i)
        if (m.CellBlocks[size_t(i)] == r.From)
            m.SetCell(i, Replaced(m.Cell(i), r.To, r.Permission));
    s.MapChanged = true;
    InvalidateMapPicture(s);
    DrawMap(s);
    DrawPermissions(s, false);
    emit s.MapEdit.Signals.CellsChanged(area);
}
} // namespace

bool IsPrimaryBlock(Session& s, int block) {
    const int primaryBlocks =
        std::clamp(s.Profile.ReadProfileInt("Teil1Bloecke", ProfileSectionKind::Version, 512), 0, 1024);
    return block < primaryBlocks;
}

int TilesetOf(Session& s, int block) {
    return IsPrimaryBlock(s, block) ? s.LoadedMap.PrimaryTilesetNumber : s.LoadedMap.SecondaryTilesetNumber;
}

void MarkCells(Session& s, int block) {
    const LoadedMap& m = s.LoadedMap;
    std::vector<int>& marked = s.CellSelection.Marked;
    marked.clear();
    for (int i = 0; i < m.CellCount() && size_t(i) < m.CellBlocks.size(); ++i)
        if (m.CellBlocks[size_t(i)] == (block & 0x3FF))
            marked.push_back(i);
    emit s.CellSelection.Signals.Changed();
}

std::vector<Use> Find(Session& s, int tileset, int block) {
    std::vector<Use> uses;
    block &= 0x3FF;
    const bool primary = IsPrimaryBlock(s, block);
    const RomOffset table = s.Tables.TilesetTable;
    for (const MapHeaderScan::Place& place : MapHeaderScan::AllMapHeaders(s)) {
        Use use;
        use.Bank = place.Bank;
        use.Map = place.Map;
        use.OpenMap = IsOpenMap(s, place.Bank, place.Map);
        StoredLayout layout;
        const bool stored = StoredLayout::ReadAt(s, place.Header, layout);
        if (use.OpenMap) {
            use.PrimaryTileset = s.LoadedMap.PrimaryTilesetNumber;
            use.SecondaryTileset = s.LoadedMap.SecondaryTilesetNumber;
        } else if (stored) {
            use.PrimaryTileset = TilesetNumbers::NumberOf(table, layout.Primary);
            use.SecondaryTileset = TilesetNumbers::NumberOf(table, layout.Secondary);
        } else {
            continue;
        }
        if ((primary ? use.PrimaryTileset : use.SecondaryTileset) != tileset)
            continue;
        use.CellData = stored ? layout.Cells : 0;
        use.Cells = CountBlock(use.OpenMap ? OpenMapCells(s) : layout.ReadCells(s), block);
        if (use.Cells > 0)
            uses.push_back(use);
    }
    return uses;
}

int Replacement::CellCount() const {
    int cells = 0;
    for (const Use& use : Maps)
        cells += use.Cells;
    return cells;
}

bool Replacement::WritesRom() const {
    return std::any_of(Maps.begin(), Maps.end(), [](const Use& use) { return !use.OpenMap; });
}

// Whether the replacement changes any cell at all.
bool ChangesCells(const Replacement& r) {
    return r.From != r.To || r.Permission.has_value();
}

Replacement Plan(Session& s, int tileset, int from, int to, std::optional<int> permission, Scope scope) {
    Replacement r = Start(tileset, from, to, permission);
    if (!ChangesCells(r))
        return r;
    for (const Use& use : Find(s, tileset, r.From))
        if (Matches(use, s, scope))
            r.Maps.push_back(use);
    return r;
}

Replacement PlanForMaps(Session& s, int tileset, int from, int to, std::optional<int> permission,
                        const std::vector<MapRef>& maps) {
    Replacement r = Start(tileset, from, to, permission);
    if (!ChangesCells(r))
        return r;
    for (const Use& use : Find(s, tileset, r.From))
        if (std::any_of(maps.begin(), maps.end(),
                        [&](const MapRef& ref) { return ref.Bank == use.Bank && ref.Map == use.Map; }))
            r.Maps.push_back(use);
    return r;
}

int Apply(Session& s, const Replacement& r) {
    if (!ChangesCells(r))
        return 0;
    // Every map's cells in one write of the ROM.
    RomTransaction action(s.Rom);
    int changed = 0;
    bool openMap = false;
    std::set<RomOffset> written;
    for (const Use& use : r.Maps) {
        if (use.OpenMap) {
            openMap = true;
            changed += use.Cells;
            continue;
        }
        if (use.CellData == 0)
            continue;
        if (written.count(use.CellData)) {
            // Cells that another map of the list shares: written with it.
            changed += use.Cells;
            continue;
        }
        StoredLayout layout;
        if (!StoredLayout::Read(s, use.Bank, use.Map, layout) || layout.Cells != use.CellData)
            continue;
        written.insert(use.CellData);
        changed += use.Cells;
        std::vector<uint16_t> cells = layout.ReadCells(s);
        QByteArray bytes(int(cells.size() * 2), '\0');
        for (size_t i = 0; i < cells.size(); ++i) {
            uint16_t cell = cells[i];
            if (MapCell::BlockOf(cell) == r.From)
                cell = Replaced(cell, r.To, r.Permission);
            bytes[int(2 * i)] = char(cell & 0xFF);
            bytes[int(2 * i + 1)] = char(cell >> 8);
        }
        s.Rom.WriteBytes(layout.Cells, bytes);
    }
    if (!written.empty())
        s.History.Barrier();
    if (openMap)
        ReplaceInOpenMap(s, r);
    return changed;
}

bool ApplyAsked(Session& s, const Replacement& r, QObject* owner) {
    if (r.Maps.empty())
        return false;
    const int maps =
        int(std::count_if(r.Maps.begin(), r.Maps.end(), [](const Use& use) { return !use.OpenMap; }));
    if (r.WritesRom() &&
        !s.Msg.AskYesNo(
            s.Texts("Auswahl", "10",
                    "%1 Maps werden sofort ins ROM geschrieben. Was bis jetzt an der offenen Map "
                    "geändert wurde, kann danach nicht mehr rückgängig gemacht werden. Fortfahren?")
                .arg(maps),
            owner))
        return false;
    const int cells = Apply(s, r);
    MapHooks::Call(s.MapUi.SetStatus, 1,
                   s.Texts("Auswahl", "11", "%1 Felder in %2 Maps ersetzt.").arg(cells).arg(r.Maps.size()));
    return true;
}

} // namespace BlockUsage
