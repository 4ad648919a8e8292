#include "selection/SelectionInput.h"

#include "app/Session.h"
#include "mapedit/MapCanvasInput.h"
#include "selection/SelectionCommands.h"

#include <algorithm>

namespace SelectionInput {

namespace {
using Drag = CellSelectionState::Drag;

QPoint Clamped(QPoint cell, const QRect& bounds) {
    return {std::clamp(cell.x(), bounds.left(), std::max(bounds.left(), bounds.right())),
            std::clamp(cell.y(), bounds.top(), std::max(bounds.top(), bounds.bottom()))};
}

// The cells from a to b, whichever way the mouse went.
QRect Spanned(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool HasMap(Session& s) {
    return s.LoadedMap.HeaderOffset != 0 && s.LoadedMap.CellsRead;
}

bool StartSelecting(Session& s, QPoint cell, bool border) {
    CellSelectionState& c = s.CellSelection;
    const QRect bounds = PieceEdits::Bounds(s, border);
    if (!bounds.contains(cell))
        return true;
    c.Dragging = Drag::Selecting;
    c.DragStart = cell;
    SelectionCommands::Select(s, QRect(cell, QSize(1, 1)), border);
    return true;
}

void DragSelection(Session& s, QPoint cell) {
    CellSelectionState& c = s.CellSelection;
    const QRect bounds = PieceEdits::Bounds(s, c.OnBorder);
    c.Area = Spanned(c.DragStart, Clamped(cell, bounds));
    emit c.Signals.Changed();
}
} // namespace

bool MapMouseDown(Session& s, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    CellSelectionState& c = s.CellSelection;
    const QPoint cell = MapCanvasInput::CellAt(pixel);
    if (c.Pasting) {
        if (button == Qt::LeftButton) {
            c.PasteAt = cell;
            SelectionCommands::FinishPaste(s);
        } else if (button == Qt::RightButton) {
            SelectionCommands::Cancel(s);
        }
        return true;
    }
    if (!c.ToolOn || button != Qt::LeftButton || !HasMap(s))
        return false;
    if (!c.OnBorder && c.Area.contains(cell)) {
        c.Dragging = Drag::Moving;
        c.DragStart = cell;
        c.DragOffset = {};
        c.MoveCopies = modifiers.testFlag(Qt::ControlModifier);
        ++c.PieceNumber;
        return true;
    }
    return StartSelecting(s, cell, false);
}

bool MapMouseMove(Session& s, QPoint pixel) {
    CellSelectionState& c = s.CellSelection;
    const QPoint cell = MapCanvasInput::CellAt(pixel);
    if (c.Pasting) {
        s.MapEdit.HoverCell = cell;
        if (c.PasteAt != cell) {
            c.PasteAt = cell;
            emit c.Signals.Changed();
        }
        return true;
    }
    if (!c.ToolOn || c.OnBorder)
        return false;
    if (c.Dragging == Drag::Selecting) {
        s.MapEdit.HoverCell = cell;
        DragSelection(s, cell);
        return true;
    }
    if (c.Dragging == Drag::Moving) {
        s.MapEdit.HoverCell = cell;
        const QPoint offset = cell - c.DragStart;
        if (offset != c.DragOffset) {
            c.DragOffset = offset;
            emit c.Signals.Changed();
        }
        return true;
    }
    // Without a drag the mouse only moves: the page's status text goes on.
    return false;
}

bool MapMouseUp(Session& s) {
    CellSelectionState& c = s.CellSelection;
    if (c.Pasting)
        return true;
    if (c.Dragging == Drag::None || c.OnBorder)
        return false;
    const Drag drag = c.Dragging;
    c.Dragging = Drag::None;
    if (drag == Drag::Moving && !c.DragOffset.isNull()) {
        PieceEdits::Move(s, c.Area, c.DragOffset, c.MoveCopies, s.Gfx.Selection.SelectedBlock,
                         SelectionCommands::ClearsPermissions(s) ? 0 : -1);
        SelectionCommands::Select(s, c.Area.translated(c.DragOffset), false);
    }
    c.DragOffset = {};
    emit c.Signals.Changed();
    return true;
}

bool BorderMouseDown(Session& s, QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    CellSelectionState& c = s.CellSelection;
    if (!c.ToolOn || button != Qt::LeftButton || !modifiers.testFlag(Qt::ShiftModifier) || !HasMap(s))
        return false;
    return StartSelecting(s, MapCanvasInput::CellAt(pixel), true);
}

bool BorderMouseMove(Session& s, QPoint pixel) {
    CellSelectionState& c = s.CellSelection;
    if (!c.OnBorder || c.Dragging != Drag::Selecting)
        return false;
    DragSelection(s, MapCanvasInput::CellAt(pixel));
    return true;
}

bool BorderMouseUp(Session& s) {
    CellSelectionState& c = s.CellSelection;
    if (!c.OnBorder || c.Dragging != Drag::Selecting)
        return false;
    c.Dragging = Drag::None;
    emit c.Signals.Changed();
    return true;
}

} // namespace SelectionInput
