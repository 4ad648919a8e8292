#include "mapedit/BrushRules.h"

#include "app/Session.h"
#include "gfx/ViewSettings.h"

#include <algorithm>

namespace BrushRules {

namespace {
// A palette brush walks on "Mit allen Dingen Begehbar".
constexpr uint8_t PalettePermission = 0x0C;

// Gives a signed size the spanned extent wanted, keeping its direction.
int WithSpan(int size, int span) {
    return size > 0 ? span : 2 - span;
}
} // namespace

QRect SpannedCells(QPoint start, int width, int height) {
    const int left = width > 0 ? start.x() : start.x() + width - 1;
    const int top = height > 0 ? start.y() : start.y() + height - 1;
    return {left, top, Spanned(width), Spanned(height)};
}

void Limit(int& width, int& height) {
    const int max = MapEditState::MaxBrushCells;
    // A map can be wider than 500 cells; cutting only the height would then
    // leave a rectangle without rows.
    if (Spanned(width) > max)
        width = WithSpan(width, max);
    if (Spanned(width) * Spanned(height) > max)
        height = WithSpan(height, max / Spanned(width));
}

void Normalise(QPoint& start, int& width, int& height) {
    if (width <= 0) {
        start.rx() += width - 1;
        width = 2 - width;
    }
    if (height <= 0) {
        start.ry() += height - 1;
        height = 2 - height;
    }
}

void Begin(MapEditState& e, QPoint cell, bool fromPalette) {
    e.BrushStart = cell;
    e.BrushWidth = e.BrushHeight = 1;
    e.BrushFromPalette = fromPalette;
}

void DragTo(MapEditState& e, QPoint cell) {
    e.BrushWidth = cell.x() - e.BrushStart.x() + 1;
    e.BrushHeight = cell.y() - e.BrushStart.y() + 1;
    Limit(e.BrushWidth, e.BrushHeight);
}

void TakeFromMap(Session& s) {
    MapEditState& e = s.MapEdit;
    const LoadedMap& m = s.LoadedMap;
    Normalise(e.BrushStart, e.BrushWidth, e.BrushHeight);
    for (int i = 0; i < e.BrushHeight; ++i)
        for (int j = 0; j < e.BrushWidth; ++j) {
            const int x = e.BrushStart.x() + j;
            const int y = e.BrushStart.y() + i;
            BrushCell& cell = e.Brush[size_t(i * e.BrushWidth + j)];
            // The drag keeps to the map, so this only guards a start cell
            // that the map no longer has.
            if (x < 0 || y < 0 || x >= m.MapWidth || y >= m.MapHeight) {
                cell = {BrushCell::NoBlock, 0};
                continue;
            }
            const size_t at = size_t(y) * m.MapWidth + size_t(x);
            cell = {m.CellBlocks[at], m.CellPermissions[at]};
        }
}

void TakeFromPalette(Session& s) {
    MapEditState& e = s.MapEdit;
    const TilesetPair& pair = s.Gfx.Tilesets;
    const int perRow = ViewSettings::BlocksPerRow(s);
    Normalise(e.BrushStart, e.BrushWidth, e.BrushHeight);
    for (int i = 0; i < e.BrushHeight; ++i)
        for (int j = 0; j < e.BrushWidth; ++j) {
            const int column = e.BrushStart.x() + j;
            const int block = (e.BrushStart.y() + i) * perRow + column;
            const bool exists = column >= 0 && column < perRow && block >= 0 && block < pair.BlockCount &&
                                pair.HasImage(block);
            e.Brush[size_t(i * e.BrushWidth + j)] = {exists ? uint16_t(block) : BrushCell::NoBlock,
                                                     PalettePermission};
        }
}

} // namespace BrushRules
