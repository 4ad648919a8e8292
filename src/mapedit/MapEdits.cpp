#include "mapedit/MapEdits.h"

#include "app/Session.h"
#include "gfx/MapGrid.h"
#include "gfx/MapRenderer.h"
#include "mapedit/CellRegion.h"
#include "mapedit/UsualPermissions.h"
#include "rom/Conversions.h"
#include "undo/BorderStep.h"
#include "undo/CellStep.h"
#include "undo/EditHistory.h"
#include "undo/StepNames.h"

#include <algorithm>

namespace MapEdits {

namespace {
// Cells lie row after row: on a map 20 wide, (3, 2) is 2 * 20 + 3 = 43. Nothing is checked here,
// so x and y must have passed Contains.
size_t IndexOf(const Session& s, int x, int y) {
    return size_t(y) * s.LoadedMap.MapWidth + size_t(x);
}

// The smallest rectangle holding every listed cell.
QRect BoundsOf(const std::vector<int>& cells, int width) {
    // A null QRect united with a cell gives just that cell. With width 10, cells 12 and 25 are (2,
    // 1) and (5, 2), so the result starts at (2, 1) and is 4 by 2 cells.
    QRect bounds;
    for (int i : cells)
        bounds |= QRect(i % width, i / width, 1, 1);
    return bounds;
}

int ChangeCells(Session& s, CellLayer layer, const std::vector<int>& cells, int value, const QString& step) {
    if (cells.empty())
        return 0;
    LoadedMap& m = s.LoadedMap;
    const QRect area = BoundsOf(cells, m.MapWidth);
    const CellRecorder undo(s, step, area);
    emit s.MapEdit.Signals.CellsChanging(area);
    const int usual = layer == CellLayer::Blocks ? UsualPermissions::ForPainting(s, value) : -1;
    for (int i : cells) {
        if (layer == CellLayer::Permissions)
            m.CellPermissions[size_t(i)] = uint8_t(value);
        else
            m.CellBlocks[size_t(i)] = uint16_t(value);
        if (usual >= 0)
            m.CellPermissions[size_t(i)] = uint8_t(usual);
    }
    s.MapChanged = true;
    if (layer == CellLayer::Blocks) {
        // A fill can touch the whole map: drawing it anew is simpler than
        // cell by cell and just as fast.
        InvalidateMapPicture(s);
        DrawMap(s);
    }
    DrawPermissions(s, false);
    emit s.MapEdit.Signals.CellsChanged(area);
    return int(cells.size());
}

template <class T> std::span<const T> CellsOf(const std::vector<T>& store, const LoadedMap& m) {
    // The store may be longer than the map; only the first CellCount() entries take part in a
    // search.
    return {store.data(), std::min(store.size(), size_t(m.CellCount()))};
}

int ValueAt(const Session& s, CellLayer layer, int x, int y) {
    const size_t i = IndexOf(s, x, y);
    return layer == CellLayer::Blocks ? s.LoadedMap.CellBlocks[i] : s.LoadedMap.CellPermissions[i];
}

int Clean(CellLayer layer, int value) {
    // Blocks keep 10 bits (0 to 1023), permissions 6 bits (0 to 63), so a larger value wraps:
    // permission 64 becomes 0. Edits that compare with the old value cut first, to compare what
    // would be stored.
    return layer == CellLayer::Blocks ? value & 0x3FF : value & 0x3F;
}
} // namespace

bool Contains(const Session& s, int x, int y) {
    const LoadedMap& m = s.LoadedMap;
    // Also false while either cell array is shorter than the grid, so after a true answer both can
    // be indexed at (x, y).
    return x >= 0 && y >= 0 && x < m.MapWidth && y < m.MapHeight &&
           size_t(m.CellCount()) <= std::min(m.CellBlocks.size(), m.CellPermissions.size());
}

void SetCellBlock(Session& s, int x, int y, int block) {
    if (!Contains(s, x, y))
        return;
    s.MapChanged = true;
    const size_t i = IndexOf(s, x, y);
    block = Clean(CellLayer::Blocks, block);
    const int usual = UsualPermissions::ForPainting(s, block);
    const int permission = usual >= 0 ? usual : s.LoadedMap.CellPermissions[i];
    if (s.LoadedMap.CellBlocks[i] == block && s.LoadedMap.CellPermissions[i] == permission)
        return;
    const QRect area(x, y, 1, 1);
    const CellRecorder undo(s, StepNames::Paint(s), area);
    emit s.MapEdit.Signals.CellsChanging(area);
    s.LoadedMap.CellBlocks[i] = uint16_t(block);
    s.LoadedMap.CellPermissions[i] = uint8_t(permission);
    PaintMapCell(s, x, y);
    DrawPermissionCell(s, x, y);
    emit s.MapEdit.Signals.CellsChanged(area);
}

void SetCellPermission(Session& s, int x, int y, int permission) {
    if (!Contains(s, x, y))
        return;
    s.MapChanged = true;
    const size_t i = IndexOf(s, x, y);
    permission = Clean(CellLayer::Permissions, permission);
    if (s.LoadedMap.CellPermissions[i] == permission)
        return;
    const QRect area(x, y, 1, 1);
    const CellRecorder undo(s, StepNames::PaintPermissions(s), area);
    emit s.MapEdit.Signals.CellsChanging(area);
    s.LoadedMap.CellPermissions[i] = uint8_t(permission);
    DrawPermissionCell(s, x, y);
    emit s.MapEdit.Signals.CellsChanged(area);
}

int StampBrush(Session& s, int x, int y) {
    const MapEditState& e = s.MapEdit;
    if (!Contains(s, x, y) || e.BrushWidth <= 0 || e.BrushHeight <= 0 ||
        e.BrushWidth * e.BrushHeight > MapEditState::MaxBrushCells)
        return 0;
    LoadedMap& m = s.LoadedMap;
    const int columns = std::min(e.BrushWidth, int(m.MapWidth) - x);
    const int rows = std::min(e.BrushHeight, int(m.MapHeight) - y);
    const QRect area(x, y, columns, rows);
    const CellRecorder undo(s, StepNames::Stamp(s), area);
    const bool usual = e.BrushFromPalette && UsualPermissions::Enabled(s);
    emit s.MapEdit.Signals.CellsChanging(area);
    int written = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const BrushCell& cell = e.Brush[size_t(i * e.BrushWidth + j)];
            if (!cell.HasBlock())
                continue;
            const size_t at = IndexOf(s, x + j, y + i);
            const int block = Clean(CellLayer::Blocks, cell.Block);
            m.CellBlocks[at] = uint16_t(block);
            // A rectangle copied from the map brings its own permissions; one
            // from the palette paints the blocks' usual ones when asked to
            // (and leaves a cell's own for a block no map uses).
            int permission = cell.Permission;
            if (usual) {
                const int found = UsualPermissions::ForPainting(s, block);
                permission = found >= 0 ? found : m.CellPermissions[at];
            }
            m.CellPermissions[at] = uint8_t(Clean(CellLayer::Permissions, permission));
            PaintMapCell(s, x + j, y + i);
            DrawPermissionCell(s, x + j, y + i);
            ++written;
        }
    s.MapChanged = true;
    emit s.MapEdit.Signals.CellsChanged(area);
    return written;
}

int FillCells(Session& s, CellLayer layer, int x, int y, int value) {
    value = Clean(layer, value);
    if (!Contains(s, x, y) || ValueAt(s, layer, x, y) == value)
        return 0;
    const LoadedMap& m = s.LoadedMap;
    // The cells are collected completely before ChangeCells overwrites the value the search goes
    // by.
    const std::vector<int> region =
        layer == CellLayer::Blocks
            ? CellRegion::Connected(CellsOf(m.CellBlocks, m), m.MapWidth, m.MapHeight, x, y)
            : CellRegion::Connected(CellsOf(m.CellPermissions, m), m.MapWidth, m.MapHeight, x, y);
    return ChangeCells(s, layer, region, value, StepNames::Fill(s));
}

int ReplaceCells(Session& s, CellLayer layer, int x, int y, int value) {
    value = Clean(layer, value);
    if (!Contains(s, x, y) || ValueAt(s, layer, x, y) == value)
        return 0;
    const LoadedMap& m = s.LoadedMap;
    const int old = ValueAt(s, layer, x, y);
    const std::vector<int> cells =
        layer == CellLayer::Blocks
            ? CellRegion::Equal(CellsOf(m.CellBlocks, m), m.MapWidth, m.MapHeight, uint16_t(old))
            : CellRegion::Equal(CellsOf(m.CellPermissions, m), m.MapWidth, m.MapHeight, uint8_t(old));
    return ChangeCells(s, layer, cells, value, StepNames::Replace(s));
}

bool SetBorderCell(Session& s, int x, int y, uint16_t value, int stroke) {
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    if (x < 0 || y < 0 || x >= grid.BorderWidth || y >= grid.BorderHeight)
        return false;
    uint16_t& cell = s.LoadedMap.BorderCells[size_t(y * grid.BorderWidth + x)];
    const BorderStep::Cells before = s.LoadedMap.BorderCells;
    emit s.MapEdit.Signals.BorderChanging();
    cell = value;
    s.MapChanged = true;
    DrawBorder(s);
    emit s.MapEdit.Signals.BorderChanged();
    if (before != s.LoadedMap.BorderCells && !s.History.IsRestoring())
        s.History.Record(
            std::make_unique<BorderStep>(s, StepNames::Border(s), before, s.LoadedMap.BorderCells, stroke));
    return true;
}

int BorderValue(const Session& s, int x, int y) {
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    if (x < 0 || y < 0 || x >= grid.BorderWidth || y >= grid.BorderHeight)
        return -1;
    return s.LoadedMap.BorderCells[size_t(y * grid.BorderWidth + x)];
}

QString BorderText(const LoadedMap& m) {
    QString text;
    // Two bytes make a cell; an odd last byte is dropped, so 9 bytes give 4 cells.
    const int cells = std::clamp(m.BorderBytes / 2, 0, LoadedMap::MaxBorderCells);
    for (int i = 0; i < cells; ++i) {
        const uint16_t value = m.BorderCells[size_t(i)];
        // Low byte first: 0x1234 becomes 3412.
        text += Hex(value & 0xFF, 2) + Hex(value >> 8, 2);
    }
    return text;
}

} // namespace MapEdits
