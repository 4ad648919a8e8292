#include "mapedit/MapCanvasInput.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"
#include "gfx/ViewSettings.h"
#include "mapedit/BrushRules.h"
#include "mapedit/CanvasStatus.h"
#include "mapedit/CellLine.h"
#include "mapedit/MapEdits.h"
#include "undo/StepNames.h"

#include <algorithm>

namespace MapCanvasInput {

namespace {
constexpr int Cell = 16;

// Rounds down for negative pixels as well: -1 by 16 gives -1 and -17 gives -2. Plain division
// would turn -1 into 0, and a mouse left of the picture would count as column 0.
int FloorDiv(int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

void Status(Session& s, const QString& text) {
    MapHooks::Call(s.MapUi.SetStatus, 0, text);
}

// The rectangle being dragged out keeps to the map (or the palette): the
// brush then only ever copies cells that exist.
QPoint ClampTo(QPoint cell, int columns, int rows) {
    // The inner max keeps the upper bound at 0 for an empty map, as std::clamp needs a range whose
    // end is not below its start.
    return {std::clamp(cell.x(), 0, std::max(columns - 1, 0)),
            std::clamp(cell.y(), 0, std::max(rows - 1, 0))};
}

// Rounds up so that a part-filled last row counts: 20 blocks at 8 per row give 27 / 8 = 3. Without
// blocks it is still 1 row.
int PaletteRows(Session& s) {
    const int perRow = ViewSettings::BlocksPerRow(s);
    return std::max(1, (s.Gfx.Tilesets.BlockCount + perRow - 1) / perRow);
}

// Begin has to run before the view is shown, because the picture is cut out by the start and size
// it sets.
void StartRectangle(Session& s, QPoint cell, bool fromPalette) {
    UnmarkSelectedBlock(s);
    BrushRules::Begin(s.MapEdit, cell, fromPalette);
    s.Gfx.Selection.BrushDragging = true;
    MapCanvasHooks::Call(s.MapEdit.Ui.ShowEnlargedView);
}

void SelectSingleBlock(Session& s, int block) {
    UnmarkSelectedBlock(s);
    s.Gfx.Selection.SelectedBlock = block;
    s.Gfx.Selection.BrushActive = false;
    MapCanvasHooks::Call(s.MapEdit.Ui.HideEnlargedView);
    MarkSelectedBlock(s);
}
} // namespace

QPoint CellAt(QPoint pixel) {
    return {FloorDiv(pixel.x(), Cell), FloorDiv(pixel.y(), Cell)};
}

int PaletteBlockAt(Session& s, QPoint cell) {
    const int perRow = ViewSettings::BlocksPerRow(s);
    if (cell.x() < 0 || cell.y() < 0 || cell.x() >= perRow)
        return -1;
    const int block = cell.x() + cell.y() * perRow;
    return block < s.Gfx.Tilesets.BlockCount && s.Gfx.Tilesets.HasImage(block) ? block : -1;
}

void PickBlock(Session& s, int block) {
    // A border cell may carry permission bits; only the block can be painted.
    block &= 0x3FF;
    UnmarkSelectedBlock(s);
    s.Gfx.Selection.SelectedBlock = block;
    MapCanvasHooks::Call(s.MapEdit.Ui.ScrollBlockPalette, block / ViewSettings::BlocksPerRow(s));
    Status(s, CanvasStatus::PickedBlock(s, block));
    // Hiding the view sends no close event, so the brush is given up here.
    s.Gfx.Selection.BrushActive = false;
    s.MapEdit.BrushFromPalette = false;
    MapCanvasHooks::Call(s.MapEdit.Ui.HideEnlargedView);
    MarkSelectedBlock(s);
}

void MapMouseMove(Session& s, QPoint pixel) {
    MapEditState& e = s.MapEdit;
    const QPoint cell = CellAt(pixel);
    e.HoverCell = cell;
    const bool inside = MapEdits::Contains(s, cell.x(), cell.y());
    if (inside)
        Status(s, CanvasStatus::MapCell(s, cell.x(), cell.y()));
    if (s.Gfx.Selection.BrushDragging && !e.BrushFromPalette) {
        BrushRules::DragTo(e, ClampTo(cell, s.LoadedMap.MapWidth, s.LoadedMap.MapHeight));
        MapCanvasHooks::Call(e.Ui.RefreshEnlargedView);
    } else if (e.PaintDragging) {
        for (const QPoint& c : CellLine(e.StrokeCell, cell))
            MapEdits::SetCellBlock(s, c.x(), c.y(), s.Gfx.Selection.SelectedBlock);
        e.StrokeCell = cell;
    }
}

void MapMouseDown(Session& s, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    MapEditState& e = s.MapEdit;
    BlockSelection& sel = s.Gfx.Selection;
    const QPoint cell = CellAt(pixel);
    if (!MapEdits::Contains(s, cell.x(), cell.y()))
        return;
    // The click's own cell counts, even when no move reported it first.
    e.HoverCell = cell;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const size_t at = size_t(cell.y()) * s.LoadedMap.MapWidth + size_t(cell.x());
    switch (button) {
    case Qt::LeftButton:
        if (sel.BrushDragging)
            return;
        if (sel.BrushActive) {
            MapEdits::StampBrush(s, cell.x(), cell.y());
        } else {
            s.History.BeginStroke(StepNames::Paint(s));
            MapEdits::SetCellBlock(s, cell.x(), cell.y(), sel.SelectedBlock);
            e.PaintDragging = true;
            e.StrokeCell = cell;
        }
        return;
    case Qt::MiddleButton:
        if (ctrl)
            MapEdits::ReplaceCells(s, CellLayer::Blocks, cell.x(), cell.y(), sel.SelectedBlock);
        else
            MapEdits::FillCells(s, CellLayer::Blocks, cell.x(), cell.y(), sel.SelectedBlock);
        return;
    case Qt::RightButton:
        if (ctrl)
            StartRectangle(s, cell, false);
        else
            PickBlock(s, s.LoadedMap.CellBlocks[at]);
        return;
    default:
        return;
    }
}

void MapMouseUp(Session& s) {
    MapEditState& e = s.MapEdit;
    BlockSelection& sel = s.Gfx.Selection;
    e.PaintDragging = false;
    s.History.EndStroke();
    // Only a rectangle begun on the map is read here. Its sizes are positive once TakeFromMap has
    // run, so BrushActive is set after it.
    if (sel.BrushDragging && !e.BrushFromPalette) {
        BrushRules::TakeFromMap(s);
        sel.BrushActive = true;
    }
    sel.BrushDragging = false;
}

void PaletteMouseDown(Session& s, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const QPoint cell = CellAt(pixel);
    const int block = PaletteBlockAt(s, cell);
    // A rectangle may start on an empty cell of the last row, which is why the cell is checked
    // here and not the block.
    if (button == Qt::RightButton && modifiers.testFlag(Qt::ControlModifier)) {
        if (cell.x() < 0 || cell.y() < 0 || cell.x() >= ViewSettings::BlocksPerRow(s) ||
            cell.y() >= PaletteRows(s))
            return;
        StartRectangle(s, cell, true);
        return;
    }
    if (block >= 0)
        SelectSingleBlock(s, block);
}

void PaletteMouseMove(Session& s, QPoint pixel) {
    MapEditState& e = s.MapEdit;
    const QPoint cell = CellAt(pixel);
    Status(s, CanvasStatus::PaletteBlock(s, PaletteBlockAt(s, cell)));
    if (s.Gfx.Selection.BrushDragging && e.BrushFromPalette) {
        BrushRules::DragTo(e, ClampTo(cell, ViewSettings::BlocksPerRow(s), PaletteRows(s)));
        MapCanvasHooks::Call(e.Ui.RefreshEnlargedView);
    }
}

void PaletteMouseUp(Session& s) {
    BlockSelection& sel = s.Gfx.Selection;
    if (sel.BrushDragging && s.MapEdit.BrushFromPalette) {
        BrushRules::TakeFromPalette(s);
        sel.BrushActive = true;
    }
    sel.BrushDragging = false;
}

void BorderMouseDown(Session& s, QPoint pixel, Qt::MouseButton button) {
    MapEditState& e = s.MapEdit;
    const QPoint cell = CellAt(pixel);
    if (button == Qt::LeftButton) {
        e.BorderPainting = true;
        ++e.BorderStroke;
        e.StrokeCell = cell;
        MapEdits::SetBorderCell(s, cell.x(), cell.y(), uint16_t(s.Gfx.Selection.SelectedBlock),
                                e.BorderStroke);
    } else if (button == Qt::RightButton) {
        const int value = MapEdits::BorderValue(s, cell.x(), cell.y());
        if (value >= 0)
            PickBlock(s, value);
    }
}

void BorderMouseMove(Session& s, QPoint pixel) {
    MapEditState& e = s.MapEdit;
    if (!e.BorderPainting)
        return;
    const QPoint cell = CellAt(pixel);
    for (const QPoint& c : CellLine(e.StrokeCell, cell))
        MapEdits::SetBorderCell(s, c.x(), c.y(), uint16_t(s.Gfx.Selection.SelectedBlock), e.BorderStroke);
    e.StrokeCell = cell;
}

void BorderMouseUp(Session& s) {
    s.MapEdit.BorderPainting = false;
}

} // namespace MapCanvasInput
