#include "gfx/BlockPalette.h"

#include "app/Session.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "gfx/ViewSettings.h"

#include <algorithm>

namespace {
constexpr RgbColor Black = 0x000000;
constexpr RgbColor Red = 0x0000FF; // byte 0 is red

// With 8 blocks per row, block 10 lies in column 2 of row 1, at (32, 16).
QRect CellRect(int block, int perRow) {
    return {16 * (block % perRow), 16 * (block / perRow), 16, 16};
}
} // namespace

void DrawBlockPalette(Session& s) {
    if (!s.Gfx.DrawsBlockPalette)
        return;
    const TilesetPair& t = s.Gfx.Tilesets;
    QImage& picture = s.Gfx.Pictures.BlockPalette;
    const int perRow = ViewSettings::BlocksPerRow(s);
    const int count = std::clamp(t.BlockCount, 0, TilesetPair::MaxBlocks);
    const int rows = std::max(1, (count + perRow - 1) / perRow);
    PictureOps::EnsureSize(picture, perRow * 16, rows * 16);

    const RgbColor background = t.MapPalette.Colors[0];
    for (int k = 0; k < count; ++k) {
        const QRect cell = CellRect(k, perRow);
        // Blocks a primary does not really have are shown as empty cells.
        // The others are composed straight into the palette: only the blocks
        // the map draws keep a picture of their own.
        if (!t.ComposedPictures[size_t(k)].isNull())
            PictureOps::Blit(picture, cell.x(), cell.y(), t.ComposedPictures[size_t(k)]);
        else if (t.HasImage(k))
            ComposeBlockAt(t, t.ComposeColors, t.ComposeTilesetHeight, t.BlockRecords[size_t(k)], picture, cell.x(),
                           cell.y());
        else
            PictureOps::Fill(picture, cell.x(), cell.y(), 16, 16, background);
    }
    for (int k = count; k < rows * perRow; ++k) {
        const QRect cell = CellRect(k, perRow);
        PictureOps::Fill(picture, cell.x(), cell.y(), 16, 16, background);
    }
    if (ViewSettings::Grid(s)) {
        for (int i = 1; i <= count / perRow; ++i)
            PictureOps::HLine(picture, 0, picture.width() - 1, 16 * i, Black);
        for (int i = 1; i < perRow; ++i)
            PictureOps::VLine(picture, 16 * i, 0, picture.height() - 1, Black);
    }
    emit s.Gfx.Signals.BlockPaletteChanged(QRect());
    MarkSelectedBlock(s);
    emit s.Gfx.Signals.BlockPaletteDrawn();
}

void MarkSelectedBlock(Session& s) {
    const BlockSelection& sel = s.Gfx.Selection;
    const TilesetPair& t = s.Gfx.Tilesets;
    if (sel.BrushActive || sel.BrushDragging || !t.HasImage(sel.SelectedBlock))
        return;
    QImage& picture = s.Gfx.Pictures.BlockPalette;
    const QRect cell = CellRect(sel.SelectedBlock, ViewSettings::BlocksPerRow(s));
    PictureOps::Blit(picture, cell.x(), cell.y(), t.BlockImage(sel.SelectedBlock));
    PictureOps::Frame(picture, cell.x(), cell.y(), 16, Red);
    emit s.Gfx.Signals.BlockPaletteChanged(cell);
}

void UnmarkSelectedBlock(Session& s) {
    const BlockSelection& sel = s.Gfx.Selection;
    const TilesetPair& t = s.Gfx.Tilesets;
    if (!t.HasImage(sel.SelectedBlock))
        return;
    QImage& picture = s.Gfx.Pictures.BlockPalette;
    const QRect cell = CellRect(sel.SelectedBlock, ViewSettings::BlocksPerRow(s));
    PictureOps::Blit(picture, cell.x(), cell.y(), t.BlockImage(sel.SelectedBlock));
    if (ViewSettings::Grid(s)) {
        if (cell.y() != 0)
            PictureOps::HLine(picture, cell.x(), cell.x() + 15, cell.y(), Black);
        if (cell.x() != 0)
            PictureOps::VLine(picture, cell.x(), cell.y(), cell.y() + 15, Black);
    }
    emit s.Gfx.Signals.BlockPaletteChanged(cell);
}
