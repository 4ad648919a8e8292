#pragma once

#include <QWidget>

class NeighbourFrameView;
class PictureView;
class QScrollArea;
class Session;
class TGrosserBlockFrom;
class ShellWindow;

// The "Map" page: the map picture (MapBox) on the left, the border view
// (RandBox2) above the block palette (BlockPalette) on the right, and the
// enlarged view window. The views are thin: every click goes to
// MapCanvasInput.
class MapCanvasPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvasPanel(Session& session, QWidget* parent = nullptr);

    // Puts the panel on the map page, wires the menu items of the map views
    // and follows the window's events.
    static MapCanvasPanel* Install(ShellWindow& window);

    PictureView* MapView() const { return MapBox; }
    PictureView* BorderView() const { return RandBox2; }
    PictureView* PaletteView() const { return BlockPalette; }
    QScrollArea* MapScroll() const { return MapArea; }
    QScrollArea* PaletteScroll() const { return PaletteArea; }
    TGrosserBlockFrom* Enlarged() const { return GrosserBlock; }

    void SetMapDoubled(bool doubled);
    // Also sets the width of the palette column to the shown width + 21.
    void SetPaletteDoubled(bool doubled);
    void ScrollPaletteToRow(int row);
    // The connected maps around the map view ("NachbarMaps", on by default).
    void ShowNeighbours(bool shown);
    void UpdateNeighbours();
    bool NeighboursShown() const;
    NeighbourFrameView* NeighbourFrame() const { return Neighbours; }
    void ScrollHome();

private:
    void FitPaletteColumn();

    Session& S;
    QScrollArea* MapArea = nullptr;
    QScrollArea* PaletteArea = nullptr;
    QWidget* Column = nullptr;
    PictureView* MapBox = nullptr;
    NeighbourFrameView* Neighbours = nullptr;
    PictureView* RandBox2 = nullptr;
    PictureView* BlockPalette = nullptr;
    TGrosserBlockFrom* GrosserBlock = nullptr;
};
