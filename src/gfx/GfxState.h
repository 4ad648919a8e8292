#pragma once

#include "gfx/SpritePalettes.h"
#include "gfx/TilesetPair.h"

#include <QImage>
#include <QObject>
#include <QRect>

// Tells the views that a picture changed. The core draws into the pictures
// of MapPictures and announces it here; a view that shows one of them
// repaints the area (a null rect: the whole picture, whose size may have
// changed too).
class GfxSignals : public QObject {
    Q_OBJECT
signals:
    void MapPictureChanged(const QRect& area);
    void PermissionPictureChanged(const QRect& area);
    void BorderPictureChanged();
    void BlockPaletteChanged(const QRect& area);
    // Only one picture derived from the map picture exists at a time: these
    // say that one was dropped (its view shrinks to 32 x 32).
    void EventPictureReleased();
    void PermissionPictureReleased();
    // The block palette has been drawn: the picture export items may be used.
    void BlockPaletteDrawn();
    // A tileset pair is loaded: the map canvas may be used.
    void MapCanvasEnabled();
};

// The pictures built from the open map, one pixel per pixel (a view doubles
// them on screen).
struct MapPictures {
    QImage MapPicture;
    // While set, DrawMap does nothing; whoever changes what the map picture
    // shows clears it and calls DrawMap.
    bool MapPictureValid = false;
    QImage PermissionPicture;
    QImage EventPicture; // filled by the event canvas
    QImage BorderPicture;
    QImage BlockPalette;
    // The 64 swatches of the movement permissions, 16 x 1024, built once.
    QImage PermissionPalette;
    // The "Geh Daten" page is the current page; the permission picture is
    // only kept up to date while it is shown.
    bool PermissionPageShown = false;

    bool MapPictureDrawn() const { return !MapPicture.isNull(); }
};

// Which block the block palette marks. The map canvas sets these; the
// palette drawing marks the selected block unless a brush is in use.
struct BlockSelection {
    int SelectedBlock = 0;
    bool BrushActive = false;
    bool BrushDragging = false;
};

// Everything the graphics keep for the open ROM and map.
struct GfxState {
    TilesetPair Tilesets;
    MapPictures Pictures;
    BlockSelection Selection;
    SpritePalettes Sprites;
    GfxSignals Signals;
    // The command-line tool shows no block palette: it leaves it undrawn, and
    // so composes only the blocks the maps it draws use.
    bool DrawsBlockPalette = true;
};
