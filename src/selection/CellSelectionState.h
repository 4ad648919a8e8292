#pragma once

#include "selection/CellPiece.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

// Tells the views that what they draw over the map pictures changed: the
// selection's outline, the paste preview or the marked cells.
class CellSelectionSignals : public QObject {
    Q_OBJECT
signals:
    void Changed();
    // The selection tool was switched on or off (the toolbar button follows).
    void ToolSwitched(bool on);
};

// The selection of the map pages: a rectangle of map cells or of border
// cells, what the mouse is doing with it, and the piece being placed.
struct CellSelectionState {
    enum class Drag { None, Selecting, Moving };

    // The selection tool is on: the left button selects instead of painting.
    bool ToolOn = false;
    // The selected cells (in cells); empty: nothing is selected.
    QRect Area;
    // Area holds border cells instead of map cells.
    bool OnBorder = false;

    Drag Dragging = Drag::None;
    QPoint DragStart;  // cell where the button went down
    QPoint DragOffset; // a move: how far the cells have been dragged so far
    bool MoveCopies = false;

    // The piece that follows the mouse until a click puts it down, and the
    // cell its top-left corner is over.
    std::optional<CellPiece> Pasting;
    QPoint PasteAt;
    // Counts the pieces put under way (a paste begun, a move begun): the
    // views draw a piece's picture once, not on every move of the mouse.
    int PieceNumber = 0;

    // Cells the block search marked on the open map (row by row indices).
    std::vector<int> Marked;

    // The block pictures do not mirror: said once per run in the status bar.
    bool FlipNoteShown = false;

    CellSelectionSignals Signals;
};
