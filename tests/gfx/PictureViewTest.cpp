/*
 * Tests a widget that shows a picture at single or double size and reports mouse events in picture
 * pixels. Each test builds a window, attaches its picture through SetPicture and checks size,
 * rendered pixels or signal arguments. The view works on the caller's image, so a replaced picture
 * needs a Refresh before the size follows.
 */
#include "gfx/PictureView.h"
#include "gfx/PictureOps.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A window holding one view by name, as the pages hold theirs.
struct Window {
    QWidget Top;
    PictureView* View;
    QImage Picture = PictureOps::NewPicture(40, 24);

    // Top is the parent and deletes the view. Only the bottom right pixel of the 40 x 24 picture
    // gets another colour, so a shift or a wrong scale shows at the far edge.
    Window() {
        View = new PictureView(&Top);
        View->setObjectName("MapBox");
        Picture.fill(QColor(10, 20, 30));
        PictureOps::Fill(Picture, 39, 23, 1, 1, MakeRgb(200, 100, 50));
        Top.resize(200, 200);
        Top.show();
    }
    PictureView* Find() { return Top.findChild<PictureView*>("MapBox"); }
};
} // namespace

TEST(PictureView, SizeFollowsThePictureAndTheScale) {
    Window w;
    PictureView* view = w.Find();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(32, 32)) << "no picture: a released 32 x 32 view";
    view->SetPicture(&w.Picture);
    EXPECT_EQ(view->size(), QSize(40, 24));
    view->SetDoubled(true);
    EXPECT_EQ(view->size(), QSize(80, 48));
    // The picture grows (a map resized): Refresh takes the new size.
    w.Picture = PictureOps::NewPicture(64, 16);
    // The new image sits at the address the view already has, so no second SetPicture is needed.
    // Doubling stays on: 64 x 16 gives 128 x 32.
    view->Refresh();
    EXPECT_EQ(view->size(), QSize(128, 32));
    view->SetPicture(nullptr);
    EXPECT_EQ(view->size(), QSize(32, 32));
}

TEST(PictureView, ShowsEachPixelAsASquareWhenDoubled) {
    Window w;
    PictureView* view = w.Find();
    view->SetPicture(&w.Picture);
    view->SetDoubled(true);
    const QImage shown = view->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(80, 48));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(10, 20, 30));
    // Picture pixel (39, 23) must cover exactly columns 78..79 and rows 46..47. Column 77 belongs
    // to pixel 38 and keeps the background, which also rules out smoothing.
    for (const QPoint p : {QPoint(78, 46), QPoint(79, 46), QPoint(78, 47), QPoint(79, 47)})
        EXPECT_EQ(shown.pixelColor(p), QColor(200, 100, 50)) << p.x() << "," << p.y();
    EXPECT_EQ(shown.pixelColor(77, 47), QColor(10, 20, 30));
}

TEST(PictureView, ReportsTheMouseInPicturePixels) {
    Window w;
    PictureView* view = w.Find();
    view->SetPicture(&w.Picture);
    view->SetDoubled(true);
    QSignalSpy pressed(view, &PictureView::PicturePressed);
    QSignalSpy released(view, &PictureView::PictureReleased);
    QSignalSpy moved(view, &PictureView::PictureMoved);
    QSignalSpy doubled(view, &PictureView::PictureDoubleClicked);

    // Odd coordinates show the rounding: (33, 17) halves to (16, 8).
    QTest::mousePress(view, Qt::RightButton, Qt::ControlModifier, QPoint(33, 17));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toPoint(), QPoint(16, 8));
    EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][2].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    QTest::mouseMove(view, QPoint(79, 47));
    // The number of move events is not fixed, so only the last one is compared.
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last()[0].toPoint(), QPoint(39, 23));
    QTest::mouseRelease(view, Qt::RightButton, Qt::ControlModifier, QPoint(79, 47));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released[0][0].toPoint(), QPoint(39, 23));
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(2, 3));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toPoint(), QPoint(1, 1));

    // Halving rounds down, not towards zero. Truncation would turn -1 into 0 and report a point
    // outside as column 0.
    EXPECT_EQ(view->PixelAt(QPoint(-1, -3)), QPoint(-1, -2)) << "left of the picture stays outside it";
    view->SetDoubled(false);
    EXPECT_EQ(view->PixelAt(QPoint(33, 17)), QPoint(33, 17));
}
