#include "gfx/PermissionColors.h"

#include "gfx/PictureOps.h"

#include <QFont>
#include <QPainter>

namespace {
constexpr RgbColor Hex(uint32_t rgb) {
    return MakeRgb(int(rgb >> 16), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Where the number starts in its swatch, so that one and two digits sit
// about in the middle.
int TextLeft(int value) {
    if (value < 16)
        return 4;
    if (value == 16)
        return 2;
    if (value == 17)
        return 3;
    if (value < 32)
        return 1;
    return 0;
}
} // namespace

const std::array<RgbColor, 64> PermissionColors = {
    Hex(0x0000FF), Hex(0xFF0000), Hex(0x00FF00), Hex(0x00FFFF), Hex(0xFF00FF), Hex(0xFFFF00), Hex(0x400080),
    Hex(0x800000), Hex(0x808000), Hex(0x008000), Hex(0x008080), Hex(0x000080), Hex(0x800080), Hex(0xFF0080),
    Hex(0x804000), Hex(0xFF8000), Hex(0x4AA22D), Hex(0x1AE64D), Hex(0x800040), Hex(0x281F61), Hex(0x005300),
    Hex(0x7DA6BD), Hex(0xD59B24), Hex(0x562929), Hex(0x156A62), Hex(0xAB2951), Hex(0x9FE897), Hex(0x2E84B8),
    Hex(0x7035BF), Hex(0x6175D6), Hex(0x325061), Hex(0xACCA35), Hex(0xFFFF00), Hex(0x658040), Hex(0xCC6868),
    Hex(0x008040), Hex(0x4E70F8), Hex(0x3159A4), Hex(0xEC9A20), Hex(0x005151), Hex(0xB4DE21), Hex(0xF54B50),
    Hex(0x204020), Hex(0x80FF00), Hex(0x1EAC68), Hex(0xBE7641), Hex(0xE4D61B), Hex(0x2FD7A0), Hex(0x14EBA5),
    Hex(0x804040), Hex(0x804000), Hex(0xE3F775), Hex(0xC8AB37), Hex(0x3EC165), Hex(0x71962C), Hex(0x804000),
    Hex(0x00FFFF), Hex(0xBC0AC0), Hex(0x356916), Hex(0xF3EF5C), Hex(0x5355AC), Hex(0x456FDA), Hex(0x39C692),
    Hex(0x1A665A),
};

QImage BuildPermissionPalette() {
    QImage picture = PictureOps::NewPicture(16, 64 * 16);
    for (int v = 0; v < 64; ++v)
        PictureOps::Fill(picture, 0, 16 * v, 16, 16, PermissionColors[v]);
    QPainter painter(&picture);
    // The swatch font of the original look, or a common sans font where it
    // is not installed.
    QFont font;
    font.setFamilies({"Comic Sans MS", "DejaVu Sans", "Sans Serif"});
    font.setPointSize(9);
    // Crisp digits: the swatches are blended into the map pixel by pixel.
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int v = 0; v < 64; ++v)
        painter.drawText(QRect(TextLeft(v), 16 * v, 16, 16), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(v, 16).toUpper());
    painter.end();
    return picture;
}
