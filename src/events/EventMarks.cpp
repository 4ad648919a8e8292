#include "events/EventCanvas.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <array>

namespace EventCanvas {

namespace {
struct MarkLook {
    char Letter;
    QColor Base;
};
// By EventKind: warp, signpost, person, script trigger, fly position.
const MarkLook Looks[] = {{'W', QColor(128, 48, 160)},
                          {'S', QColor(232, 128, 24)},
                          {'P', QColor(40, 160, 56)},
                          {'S', QColor(24, 96, 40)},
                          {'F', QColor(200, 32, 32)}};

QImage MakeMark(const MarkLook& look) {
    QImage mark(32, 32, QImage::Format_RGB888);
    QPainter p(&mark);
    QLinearGradient shade(0, 0, 32, 32);
    shade.setColorAt(0, look.Base.lighter(150));
    shade.setColorAt(1, look.Base.darker(160));
    p.fillRect(mark.rect(), shade);
    p.setPen(look.Base.darker(250));
    p.drawRect(0, 0, 31, 31);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(26);
    p.setFont(font);
    p.setPen(QColor(255, 232, 32));
    p.drawText(mark.rect(), Qt::AlignCenter, QString(QChar(look.Letter)));
    return mark;
}
} // namespace

const QImage& MarkPicture(EventKind kind) {
    // Built on first use and not at program start, because painting text needs a running
    // QGuiApplication.
    static const std::array<QImage, 5> marks = [] {
        std::array<QImage, 5> all;
        for (size_t k = 0; k < all.size(); ++k)
            all[k] = MakeMark(Looks[k]);
        return all;
    }();
    const int k = static_cast<int>(kind);
    // A kind outside 0 to 4, such as None (5), gets the person's mark.
    return marks[size_t(k >= 0 && k < 5 ? k : 2)];
}

bool DrawEventMark(QImage& picture, int x, int y, EventKind kind, bool opaque) {
    if (x < 0 || y < 0 || x + 16 > picture.width() || y + 16 > picture.height())
        return false;
    static const std::array<QImage, 5> shrunk = [] {
        std::array<QImage, 5> all;
        for (int k = 0; k < 5; ++k)
            all[size_t(k)] = MarkPicture(EventKind(k))
                                 .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB888);
        return all;
    }();
    const QImage& mark = shrunk[size_t(static_cast<int>(kind))];
    for (int row = 0; row < 16; ++row) {
        uint8_t* to = picture.scanLine(y + row) + x * 3;
        const uint8_t* from = mark.constScanLine(row);
        for (int i = 0; i < 16 * 3; ++i)
            to[i] = opaque ? from[i] : static_cast<uint8_t>((to[i] + from[i]) >> 1);
        if (!opaque)
            continue;
        // The outline keeps an opaque mark apart from blocks of its own colour.
        const bool edgeRow = row == 0 || row == 15;
        for (int px = 0; px < 16; ++px)
            if (edgeRow || px == 0 || px == 15)
                std::fill_n(to + px * 3, 3, uint8_t(MarkOutline));
    }
    return true;
}

} // namespace EventCanvas
