#include "mapedit/PermissionInput.h"

#include "app/Session.h"
#include "mapedit/CanvasStatus.h"
#include "mapedit/CellLine.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"
#include "undo/StepNames.h"

namespace PermissionInput {

namespace {
constexpr int ValueCount = 64;

void Status(Session& s, const QString& text) {
    MapHooks::Call(s.MapUi.SetStatus, 0, text);
}

int ValueAt(QPoint pixel) {
    const int row = MapCanvasInput::CellAt(pixel).y();
    // One value per row, whatever the column: row 5 is value 5. Positions above the first or below
    // the last swatch give -1, which callers ignore.
    return row >= 0 && row < ValueCount ? row : -1;
}
} // namespace

void PaletteMouseDown(Session& s, QPoint pixel) {
    const int value = ValueAt(pixel);
    if (value >= 0)
        s.MapEdit.SelectedPermission = value;
}

void PaletteMouseMove(Session& s, QPoint pixel) {
    const int value = ValueAt(pixel);
    if (value >= 0)
        Status(s, CanvasStatus::PermissionValue(s, value));
}

void PictureMouseDown(Session& s, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    MapEditState& e = s.MapEdit;
    const QPoint cell = MapCanvasInput::CellAt(pixel);
    if (!MapEdits::Contains(s, cell.x(), cell.y()))
        return;
    e.HoverCell = cell;
    switch (button) {
    case Qt::LeftButton:
        s.History.BeginStroke(StepNames::PaintPermissions(s));
        MapEdits::SetCellPermission(s, cell.x(), cell.y(), e.SelectedPermission);
        e.PermPainting = true;
        e.StrokeCell = cell;
        return;
    case Qt::RightButton:
        e.SelectedPermission =
            s.LoadedMap.CellPermissions[size_t(cell.y()) * s.LoadedMap.MapWidth + size_t(cell.x())];
        MapCanvasHooks::Call(e.Ui.ScrollPermissionPalette, e.SelectedPermission);
        return;
    case Qt::MiddleButton:
        if (modifiers.testFlag(Qt::ControlModifier))
            MapEdits::ReplaceCells(s, CellLayer::Permissions, cell.x(), cell.y(), e.SelectedPermission);
        else
            MapEdits::FillCells(s, CellLayer::Permissions, cell.x(), cell.y(), e.SelectedPermission);
        return;
    default:
        return;
    }
}

void PictureMouseMove(Session& s, QPoint pixel) {
    MapEditState& e = s.MapEdit;
    const QPoint cell = MapCanvasInput::CellAt(pixel);
    if (e.PermPainting) {
        for (const QPoint& c : CellLine(e.StrokeCell, cell))
            MapEdits::SetCellPermission(s, c.x(), c.y(), e.SelectedPermission);
        e.StrokeCell = cell;
    }
    if (!MapEdits::Contains(s, cell.x(), cell.y()))
        return;
    e.HoverCell = cell;
    Status(s, CanvasStatus::PermissionCell(s, cell.x(), cell.y()));
}

void PictureMouseUp(Session& s) {
    s.MapEdit.PermPainting = false;
    s.History.EndStroke();
}

} // namespace PermissionInput
