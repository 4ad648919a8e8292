#include "app/ToolbarIcons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage PictureOf(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The play picture is a green triangle pointing right, from x = 6 to 20 of 24.
TEST(ToolbarIconsTest, PicturesAreDrawnAtTheSizeAskedFor) {
    const QIcon icon = MakeToolbarIcon(ToolbarIcon::Play);
    for (int side : {16, 24, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage picture = PictureOf(icon, side);
        ASSERT_EQ(picture.size(), QSize(side, side));
        // Inside the triangle: the fill, opaque; the corners: transparent.
        const QColor inside = picture.pixelColor(side * 10 / 24, side / 2);
        EXPECT_EQ(inside.alpha(), 255);
        EXPECT_GT(inside.green(), inside.red());
        EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(picture.pixelColor(side - 1, side - 1).alpha(), 0);
        // The tip of the triangle ends where the drawing puts it.
        int right = 0;
        for (int x = 0; x < side; ++x)
            if (picture.pixelColor(x, side / 2).alpha() > 128)
                right = x;
        EXPECT_NEAR(right, 20.0 * side / 24, 1.5);
    }
    // A second request of a size gives the same picture.
    EXPECT_EQ(PictureOf(icon, 24), PictureOf(icon, 24));
}

TEST(ToolbarIconsTest, DisabledLookDiffersAndPaintingDrawsThePicture) {
    const QIcon icon = MakeToolbarIcon(ToolbarIcon::Play);
    const QImage normal = PictureOf(icon, 24);
    const QImage disabled = PictureOf(icon, 24, QIcon::Disabled);
    ASSERT_EQ(disabled.size(), normal.size());
    EXPECT_NE(disabled, normal);

    QImage canvas(24, 24, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter g(&canvas);
        icon.paint(&g, QRect(0, 0, 24, 24));
    }
    EXPECT_EQ(canvas, normal);
}

} // namespace
