#pragma once

#include "mapedit/PermissionTexts.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// One cell of the brush: what stamping writes into a map cell.
struct BrushCell {
    // A palette rectangle may reach past the last block; such cells hold no
    // block and stamping leaves the map cell under them alone.
    static constexpr uint16_t NoBlock = 0xFFFF;

    uint16_t Block = 0;
    uint8_t Permission = 0;

    bool HasBlock() const { return Block != NoBlock; }
};

// Announces every change of the open map's cells and border. All of them
// go through MapEdits, which emits these around each change, so whatever
// must follow edits (an undo history, the map file view, the header page's
// border text) listens here instead of hooking into the mouse handlers.
class MapEditSignals : public QObject {
    Q_OBJECT
signals:
    // The cells of this rectangle (in cells) are about to change / changed.
    void CellsChanging(const QRect& cells);
    void CellsChanged(const QRect& cells);
    void BorderChanging();
    void BorderChanged();
    // The grid was switched: pictures made from the map picture redraw.
    void GridChanged();
};

// What the editing core asks of the windows while the mouse works on the
// map pages. Any of them may be empty (tests, the command-line tool).
struct MapCanvasHooks {
    // The enlarged view of the rectangle being dragged or of the brush.
    std::function<void()> ShowEnlargedView;
    std::function<void()> RefreshEnlargedView;
    std::function<void()> HideEnlargedView;
    // Scroll the block palette so that this block row is at the top.
    std::function<void(int row)> ScrollBlockPalette;
    // Scroll the permission palette so that this value is at the top.
    std::function<void(int value)> ScrollPermissionPalette;

    template <class F, class... Args> static void Call(const F& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};

// The editor state of the map pages that lives as long as the program.
// The selected block and the two brush flags the block palette needs are in
// GfxState::Selection; the rest is here.
struct MapEditState {
    static constexpr int MaxBrushCells = 500;

    std::array<BrushCell, MaxBrushCells> Brush{};
    // Size of the brush in cells. While a rectangle is dragged out they may
    // be 0 or negative: the rectangle then reaches left of or above BrushStart.
    int BrushWidth = 0;
    int BrushHeight = 0;
    QPoint BrushStart;
    bool BrushFromPalette = false;
    // The left button went down on the map for single-block painting.
    bool PaintDragging = false;
    // Map cell under the mouse at the last move over the map pictures.
    QPoint HoverCell{-1, -1};
    // Where the running stroke (map, border or permissions) last was: the
    // next mouse position paints every cell on the line from here.
    QPoint StrokeCell{-1, -1};
    // The left button went down on a border view; each stroke has its own
    // number, so that its cells are one step of the history.
    bool BorderPainting = false;
    int BorderStroke = 0;

    int SelectedPermission = 0;
    // The left button went down on the permission picture.
    bool PermPainting = false;
    // The description of each permission value, index = value.
    QStringList Werte = PermissionTexts::BuiltIn();

    MapCanvasHooks Ui;
    MapEditSignals Signals;
};
