#include "connections/NeighbourFrameView.h"

#include "gfx/PictureView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

NeighbourFrameView::NeighbourFrameView(PictureView* mapView, QWidget* parent)
    : QWidget(parent), Map(mapView) {
    setObjectName("NeighbourFrame");
    Map->setParent(this);
    Map->installEventFilter(this);
    Relayout();
}

int NeighbourFrameView::Scale() const {
    return Map->ShownScale();
}

QPoint NeighbourFrameView::MapOrigin() const {
    return Origin * Scale();
}

void NeighbourFrameView::SetNeighbours(std::vector<NeighbourPicture> pictures) {
    Pictures = std::move(pictures);
    Relayout();
    update();
}

void NeighbourFrameView::SetNeighboursShown(bool shown) {
    Shown = shown;
    Relayout();
    update();
}

void NeighbourFrameView::Relayout() {
    QRect bounds(QPoint(0, 0), Map->sizeHint() / Scale());
    if (Shown)
        for (const NeighbourPicture& p : Pictures)
            bounds = bounds.united(p.Area);
    // With an unscaled 320 x 320 map and a 96 pixel strip above it, the bounds start at (0, -96)
    // and Origin is (0, 96); at scale 2 the map sits at (0, 192).
    Origin = -bounds.topLeft();
    const QSize size = bounds.size() * Scale();
    setFixedSize(size);
    Map->move(MapOrigin());
    // The pages that show the map keep the same part of it in view.
    setProperty("pictureOrigin", MapOrigin());
}

bool NeighbourFrameView::eventFilter(QObject* watched, QEvent* event) {
    // The map picture changed size, or the view its scale.
    if (watched == Map && event->type() == QEvent::Resize)
        Relayout();
    // The base class does not consume the event, so the map view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void NeighbourFrameView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().dark());
    if (!Shown)
        return;
    const int scale = Scale();
    // Where two neighbours overlap, the game enters the one that comes first
    // in the list: it is drawn last, on top, as a click picks it too.
    for (auto it = Pictures.rbegin(); it != Pictures.rend(); ++it) {
        const NeighbourPicture& p = *it;
        const QRect target((p.Area.topLeft() + Origin) * scale, p.Area.size() * scale);
        if (target.intersects(event->rect()))
            painter.drawImage(target, p.Picture);
    }
}

void NeighbourFrameView::mousePressEvent(QMouseEvent* event) {
    if (!Shown || event->button() != Qt::LeftButton)
        return;
    // Reverses the placement in paintEvent: scale off first, then Origin.
    const QPoint pixel = event->position().toPoint() / Scale() - Origin;
    for (const NeighbourPicture& p : Pictures)
        if (p.Area.contains(pixel)) {
            emit NeighbourClicked(p.Record);
            // Leave at once: a receiver that opens the map may call SetNeighbours and replace the
            // vector being walked.
            return;
        }
}
