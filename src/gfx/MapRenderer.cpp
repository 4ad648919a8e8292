#include "gfx/MapRenderer.h"

#include "app/Session.h"
#include "gfx/PermissionColors.h"
#include "gfx/PictureOps.h"
#include "gfx/ViewSettings.h"

#include <algorithm>
#include <array>

namespace {
constexpr RgbColor Black = 0;
constexpr int Cell = 16;

void DrawCell(QImage& picture, const TilesetPair& pair, int x, int y, int block) {
    if (pair.HasImage(block))
        PictureOps::Blit(picture, x * Cell, y * Cell, pair.BlockImage(block));
    else
        PictureOps::Fill(picture, x * Cell, y * Cell, Cell, Cell, Black);
}

// The overlay of one cell through a table of every (swatch, map) byte pair:
// the same arithmetic as Blend, done 65536 times instead of 768 per cell.
class BlendTable {
public:
    // With weight 0.5, swatch 255 over map 0 gives 127.5, stored as 127 at index 255 * 256 + 0 =
    // 65280. A weight from 0 to 1 keeps the results within a byte.
    explicit BlendTable(double weight) {
        for (int s = 0; s < 256; ++s)
            for (int m = 0; m < 256; ++m)
                Table[s * 256 + m] = static_cast<uint8_t>(MapRender::Blend(s, m, weight));
    }
    uint8_t operator()(uint8_t swatch, uint8_t map) const { return Table[swatch * 256 + map]; }

private:
    std::array<uint8_t, 65536> Table;
};

// The pointer steps assume three bytes per pixel in all three pictures. The input is the plain map
// picture, not the earlier overlay, so redoing a cell does not tint it twice.
template <typename Mix>
void BlendCell(QImage& picture, const QImage& mapPicture, const QImage& palette, int x, int y, int permission,
               const Mix& mix) {
    const int left = x * Cell;
    const int top = y * Cell;
    // The loop below does no clipping, so everything is tested before a pointer is formed.
    // Permission 5, for example, needs a palette at least 96 pixels high. A cell that fails leaves
    // the picture untouched.
    if (permission < 0 || permission >= 64 || left < 0 || top < 0 || left + Cell > picture.width() ||
        top + Cell > picture.height() || left + Cell > mapPicture.width() ||
        top + Cell > mapPicture.height() || palette.width() < Cell ||
        palette.height() < (permission + 1) * Cell)
        return;
    const qsizetype swatchStride = palette.bytesPerLine();
    const qsizetype mapStride = mapPicture.bytesPerLine();
    const qsizetype outStride = picture.bytesPerLine();
    const uint8_t* swatch = palette.constBits() + permission * Cell * swatchStride;
    const uint8_t* map = mapPicture.constBits() + top * mapStride + left * 3;
    uint8_t* out = picture.bits() + top * outStride + left * 3;
    for (int row = 0; row < Cell; ++row, swatch += swatchStride, map += mapStride, out += outStride)
        for (int i = 0; i < Cell * 3; ++i)
            out[i] = static_cast<uint8_t>(mix(swatch[i], map[i]));
}
} // namespace

namespace MapRender {

void RenderMap(QImage& picture, const MapGrid& grid, const TilesetPair& pair, bool gridLines) {
    const int width = std::max(grid.Width, 0);
    const int height = std::max(grid.Height, 0);
    // The old pixels stay when the size already fits, so the loop below has to cover every cell.
    // An empty map, or one above MaxPicturePixels, gives a null picture and ends here.
    PictureOps::EnsureSize(picture, width * Cell, height * Cell);
    if (picture.isNull())
        return;
    // Only a 1 x 1 map gets this far, since a zero side has already led to a null picture.
    if (width + height <= 2) {
        DrawCell(picture, pair, 0, 0, 0);
        return;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            DrawCell(picture, pair, x, y, grid.Block(x, y));
    // The lines lie on the top and left pixel rows of the cells, so they must follow the blocks,
    // which would cover them.
    if (gridLines) {
        for (int y = 0; y < height; ++y)
            PictureOps::HLine(picture, 0, picture.width() - 1, y * Cell, Black);
        for (int x = 0; x < width; ++x)
            PictureOps::VLine(picture, x * Cell, 0, picture.height() - 1, Black);
    }
}

void RenderBorder(QImage& picture, const MapGrid& grid, const TilesetPair& pair) {
    PictureOps::EnsureSize(picture, grid.BorderWidth * Cell, grid.BorderHeight * Cell);
    for (int i = 0; i < grid.BorderHeight; ++i)
        for (int j = 0; j < grid.BorderWidth; ++j) {
            // In a border 2 cells wide, i = 1 and j = 0 give index 2. Cells beyond the stored
            // values count as 0.
            const size_t index = size_t(i * grid.BorderWidth + j);
            const int value = index < grid.Border.size() ? grid.Border[index] : 0;
            // Slot 1024 exists but never holds a picture: 0x400 draws nothing.
            DrawCell(picture, pair, j, i, value <= TilesetPair::MaxBlocks ? value : 0);
        }
}

void RenderPermissions(QImage& picture, const QImage& mapPicture, const MapGrid& grid, const QImage& palette,
                       double weight) {
    PictureOps::EnsureSize(picture, mapPicture.width(), mapPicture.height());
    if (picture.isNull())
        return;
    const BlendTable table(weight);
    for (int y = 0; y < grid.Height; ++y)
        for (int x = 0; x < grid.Width; ++x)
            BlendCell(picture, mapPicture, palette, x, y, grid.Permission(x, y), table);
}

// One cell is blended directly: filling the table would take 65536 blends for the 768 bytes needed
// here.
void BlendPermissionCell(QImage& picture, const QImage& mapPicture, const QImage& palette, double weight,
                         int x, int y, int permission) {
    BlendCell(picture, mapPicture, palette, x, y, permission,
              [weight](uint8_t swatch, uint8_t map) { return Blend(swatch, map, weight); });
}

} // namespace MapRender

// The picture is cleared before the signal goes out, so a receiver already finds it null. Without
// a picture there is no signal.
void ReleaseEventPicture(Session& s) {
    if (s.Gfx.Pictures.EventPicture.isNull())
        return;
    s.Gfx.Pictures.EventPicture = QImage();
    emit s.Gfx.Signals.EventPictureReleased();
}

void ReleasePermissionPicture(Session& s) {
    if (s.Gfx.Pictures.PermissionPicture.isNull())
        return;
    s.Gfx.Pictures.PermissionPicture = QImage();
    emit s.Gfx.Signals.PermissionPictureReleased();
}

const QImage& PermissionPalette(Session& s) {
    QImage& palette = s.Gfx.Pictures.PermissionPalette;
    if (palette.isNull())
        palette = BuildPermissionPalette();
    return palette;
}

// While the flag is set, a changed map or grid setting does not reach the picture through this
// function; InvalidateMapPicture has to come first.
void DrawMap(Session& s) {
    MapPictures& p = s.Gfx.Pictures;
    if (p.MapPictureValid)
        return;
    ReleaseEventPicture(s);
    p.MapPictureValid = true;
    MapRender::RenderMap(p.MapPicture, GridOf(s.LoadedMap, s.Rom.Family), s.Gfx.Tilesets,
                         ViewSettings::Grid(s));
    // The null rectangle stands for the whole picture, which is how PictureView::RefreshArea reads
    // it.
    emit s.Gfx.Signals.MapPictureChanged(QRect());
}

void InvalidateMapPicture(Session& s) {
    s.Gfx.Pictures.MapPictureValid = false;
}

void PaintMapCell(Session& s, int x, int y) {
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    QImage& picture = s.Gfx.Pictures.MapPicture;
    if (!grid.Contains(x, y) || picture.width() < grid.Width * Cell || picture.height() < grid.Height * Cell)
        return;
    DrawCell(picture, s.Gfx.Tilesets, x, y, grid.Block(x, y));
    // Drawing the block covered the grid on its own top and left edges, so just these are
    // restored; the lines to the right and below belong to the neighbouring cells.
    if (ViewSettings::Grid(s)) {
        PictureOps::HLine(picture, x * Cell, x * Cell + Cell - 1, y * Cell, Black);
        PictureOps::VLine(picture, x * Cell, y * Cell, y * Cell + Cell - 1, Black);
    }
    emit s.Gfx.Signals.MapPictureChanged(QRect(x * Cell, y * Cell, Cell, Cell));
}

void DrawBorder(Session& s) {
    MapRender::RenderBorder(s.Gfx.Pictures.BorderPicture, GridOf(s.LoadedMap, s.Rom.Family), s.Gfx.Tilesets);
    emit s.Gfx.Signals.BorderPictureChanged();
}

void DrawPermissions(Session& s, bool force) {
    MapPictures& p = s.Gfx.Pictures;
    if (!p.PermissionPageShown && !force)
        return;
    // DrawMap returns early while the map picture is valid, so the event picture has to be
    // released here too.
    ReleaseEventPicture(s);
    if (!p.MapPictureDrawn() || !p.MapPictureValid)
        DrawMap(s);
    MapRender::RenderPermissions(p.PermissionPicture, p.MapPicture, GridOf(s.LoadedMap, s.Rom.Family),
                                 PermissionPalette(s), ViewSettings::PermissionWeight(s));
    emit s.Gfx.Signals.PermissionPictureChanged(QRect());
}

void DrawPermissionCell(Session& s, int x, int y) {
    MapPictures& p = s.Gfx.Pictures;
    if (!p.PermissionPageShown)
        return;
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    if (!grid.Contains(x, y))
        return;
    // The block is read from the map picture, so PaintMapCell must run first when the block has
    // changed as well.
    MapRender::BlendPermissionCell(p.PermissionPicture, p.MapPicture, PermissionPalette(s),
                                   ViewSettings::PermissionWeight(s), x, y, grid.Permission(x, y));
    emit s.Gfx.Signals.PermissionPictureChanged(QRect(x * Cell, y * Cell, Cell, Cell));
}
