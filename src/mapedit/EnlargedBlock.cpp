#include "mapedit/EnlargedBlock.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureOps.h"
#include "gfx/ViewSettings.h"
#include "mapedit/BrushRules.h"

namespace EnlargedBlock {

namespace {
constexpr int Cell = 16;
constexpr RgbColor Black = 0;

// Swatches are stacked 16 rows each, so permission 12 reads rows 192 to 207 and needs a palette at
// least 208 high; a value without a swatch leaves the cell unblended. Swatch byte 200 over picture
// byte 50 gives (400 + 50) / 3 = 150.
void BlendWithSwatch(QImage& picture, const QImage& palette, int column, int row, int permission) {
    if (permission < 0 || permission >= 64 || palette.height() < (permission + 1) * Cell)
        return;
    for (int y = 0; y < Cell; ++y) {
        const uint8_t* swatch = palette.constScanLine(permission * Cell + y);
        uint8_t* out = picture.scanLine(row * Cell + y) + column * Cell * 3;
        for (int i = 0; i < Cell * 3; ++i)
            out[i] = uint8_t((2 * swatch[i] + out[i]) / 3);
    }
}
} // namespace

QImage DraggedPicture(Session& s) {
    const MapEditState& e = s.MapEdit;
    const QRect cells = BrushRules::SpannedCells(e.BrushStart, e.BrushWidth, e.BrushHeight);
    const QImage& source = e.BrushFromPalette ? s.Gfx.Pictures.BlockPalette : s.Gfx.Pictures.MapPicture;
    // Parts outside the source come out black.
    return source.copy(QRect(cells.topLeft() * Cell, cells.size() * Cell))
        .convertToFormat(QImage::Format_RGB888);
}

QImage BrushPicture(Session& s, bool permissionPage) {
    const MapEditState& e = s.MapEdit;
    const TilesetPair& pair = s.Gfx.Tilesets;
    const int columns = e.BrushWidth;
    const int rows = e.BrushHeight;
    if (columns <= 0 || rows <= 0 || columns * rows > MapEditState::MaxBrushCells)
        return {};
    QImage picture = PictureOps::NewPicture(columns * Cell, rows * Cell);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const BrushCell& cell = e.Brush[size_t(i * columns + j)];
            const int block = cell.Block & 0x3FF;
            if (cell.HasBlock() && pair.HasImage(block))
                PictureOps::Blit(picture, j * Cell, i * Cell, pair.BlockImage(block));
        }
    if (ViewSettings::Grid(s)) {
        for (int i = 0; i < rows; ++i)
            PictureOps::HLine(picture, 0, picture.width() - 1, i * Cell, Black);
        for (int j = 0; j < columns; ++j)
            PictureOps::VLine(picture, j * Cell, 0, picture.height() - 1, Black);
    }
    if (permissionPage) {
        const QImage& palette = PermissionPalette(s);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j)
                BlendWithSwatch(picture, palette, j, i, e.Brush[size_t(i * columns + j)].Permission);
    }
    return picture;
}

} // namespace EnlargedBlock
