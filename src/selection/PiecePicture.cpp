#include "selection/PiecePicture.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/ViewSettings.h"
#include "maps/MapCell.h"
#include "selection/CellPiece.h"

#include <cstring>

namespace PiecePicture {

namespace {
constexpr int Cell = 16;
} // namespace

QImage Render(Session& s, const CellPiece& piece, bool withPermissions) {
    if (piece.IsEmpty())
        return {};
    QImage picture(piece.Width * Cell, piece.Height * Cell, QImage::Format_RGB888);
    // A piece from elsewhere may be larger than a picture can be made.
    if (picture.isNull())
        return {};
    const TilesetPair& pair = s.Gfx.Tilesets;
    for (int y = 0; y < piece.Height; ++y)
        for (int x = 0; x < piece.Width; ++x) {
            const int block = MapCell::BlockOf(piece.At(x, y));
            const bool drawn = pair.HasImage(block);
            for (int row = 0; row < Cell; ++row) {
                uint8_t* target = picture.scanLine(y * Cell + row) + x * Cell * 3;
                if (drawn)
                    std::memcpy(target, pair.BlockImage(block).constScanLine(row), Cell * 3);
                else
                    std::memset(target, 0, Cell * 3);
            }
        }
    if (!withPermissions)
        return picture;
    QImage overlay = picture;
    const QImage& palette = PermissionPalette(s);
    const double weight = ViewSettings::PermissionWeight(s);
    for (int y = 0; y < piece.Height; ++y)
        for (int x = 0; x < piece.Width; ++x)
            MapRender::BlendPermissionCell(overlay, picture, palette, weight, x, y,
                                           MapCell::PermissionOf(piece.At(x, y)));
    return overlay;
}

} // namespace PiecePicture
