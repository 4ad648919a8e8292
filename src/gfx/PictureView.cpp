#include "gfx/PictureView.h"

#include <QScrollArea>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int ReleasedSide = 32;

// Plain division rounds towards zero and would put view point -1 at scale 2 on pixel 0; this gives
// -1, and -3 gives -2.
int FloorDiv(int value, int by) {
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}
} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent fills it itself when there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitSize();
}

void PictureView::SetPicture(const QImage* picture) {
    Shown = picture;
    Refresh();
}

void PictureView::SetDoubled(bool doubled) {
    SetScale(doubled ? 2 : 1);
}

void PictureView::SetScale(int scale) {
    scale = std::clamp(scale, 1, MaxScale);
    if (scale == Scale)
        return;
    Scale = scale;
    Refresh();
}

void PictureView::Refresh() {
    FitSize();
    update();
}

void PictureView::RefreshArea(const QRect& pictureArea) {
    if (pictureArea.isNull()) {
        Refresh();
        return;
    }
    update(QRect(pictureArea.topLeft() * Scale, pictureArea.size() * Scale));
}

QPoint PictureView::PixelAt(const QPoint& viewPoint) const {
    return {FloorDiv(viewPoint.x(), Scale), FloorDiv(viewPoint.y(), Scale)};
}

QSize PictureView::sizeHint() const {
    if (!Shown || Shown->isNull())
        return {ReleasedSide, ReleasedSide};
    return Shown->size() * Scale;
}

// The minimum size is compared too, because a widget may have the right size by chance without
// being fixed to it.
void PictureView::FitSize() {
    const QSize size = sizeHint();
    if (size != this->size() || minimumSize() != size)
        setFixedSize(size);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (!Shown || Shown->isNull()) {
        painter.fillRect(area, palette().window());
        return;
    }
    // Only the exposed part, pixel for pixel or each pixel as a 2 x 2 square.
    const QRect source(PixelAt(area.topLeft()), PixelAt(area.bottomRight()));
    const QRect clipped = source.intersected(Shown->rect());
    if (clipped.isEmpty())
        return;
    // Whole pixels are drawn: at scale 2 the exposed columns 3 to 6 become pixels 1 to 3, painted
    // over columns 2 to 7.
    const QRect target(clipped.topLeft() * Scale, clipped.size() * Scale);
    painter.drawImage(target, *Shown, clipped);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    emit PicturePressed(PixelAt(event->position().toPoint()), event->button(), event->modifiers());
}

// A move has no button of its own, so the held buttons are passed. During a drag the pixel may lie
// outside the picture.
void PictureView::mouseMoveEvent(QMouseEvent* event) {
    emit PictureMoved(PixelAt(event->position().toPoint()), event->buttons(), event->modifiers());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit PictureReleased(PixelAt(event->position().toPoint()), event->button(), event->modifiers());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit PictureDoubleClicked(PixelAt(event->position().toPoint()), event->button(), event->modifiers());
}

void PictureView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit PointerLeft();
}

// The scroll area takes ownership of view and deletes it with itself.
QScrollArea* PictureView::InScrollArea(PictureView* view, const QString& name, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidget(view);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return area;
}
