#include "selection/SelectionOverlayView.h"

#include "app/Session.h"
#include "gfx/PictureView.h"
#include "selection/PieceEdits.h"
#include "selection/PiecePicture.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace {
constexpr int Cell = 16;
constexpr int MarchInterval = 120; // ms

// The pixels an outline of area is drawn on.
QRegion Ring(const QRect& area) {
    return QRegion(area).subtracted(QRegion(area.adjusted(1, 1, -1, -1)));
}
} // namespace

SelectionOverlayView::SelectionOverlayView(Session& session, PictureView* view, Shows shows)
    : QWidget(view), S(session), View(view), What(shows) {
    setObjectName(view->objectName() + "Selection");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    view->installEventFilter(this);
    Marching.setInterval(MarchInterval);
    connect(&Marching, &QTimer::timeout, this, [this] {
        DashOffset = (DashOffset + 1) % 8;
        // Only the outlines move: the map under the rest need not be drawn again.
        const CellSelectionState& c = S.CellSelection;
        const bool border = What == Shows::BorderCells;
        if (c.OnBorder == border && !c.Area.isEmpty() && !c.Pasting)
            update(Ring(OnView(c.Area)));
        if (!PieceArea.isEmpty())
            update(Ring(OnView(PieceArea)));
    });
    connect(&S.CellSelection.Signals, &CellSelectionSignals::Changed, this, &SelectionOverlayView::Follow);
    Follow();
}

bool SelectionOverlayView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == View && event->type() == QEvent::Resize)
        setGeometry(View->rect());
    return QWidget::eventFilter(watched, event);
}

bool SelectionOverlayView::HasOutline() const {
    const CellSelectionState& c = S.CellSelection;
    const bool border = What == Shows::BorderCells;
    if (border)
        return c.OnBorder && !c.Area.isEmpty();
    return (!c.OnBorder && !c.Area.isEmpty()) || c.Pasting.has_value() || !c.Marked.empty();
}

void SelectionOverlayView::Follow() {
    setGeometry(View->rect());
    UpdatePiecePicture();
    if (HasOutline()) {
        if (!Marching.isActive())
            Marching.start();
        raise();
        show();
    } else {
        Marching.stop();
    }
    update();
}

void SelectionOverlayView::UpdatePiecePicture() {
    const CellSelectionState& c = S.CellSelection;
    if (What == Shows::BorderCells) {
        PiecePicture = {};
        return;
    }
    const bool permissions = What == Shows::PermissionCells;
    if (c.Pasting) {
        if (PictureOf != c.PieceNumber) {
            PiecePicture = PiecePicture::Render(S, *c.Pasting, permissions);
            PictureOf = c.PieceNumber;
        }
        PieceArea = QRect(c.PasteAt, QSize(c.Pasting->Width, c.Pasting->Height));
    } else if (c.Dragging == CellSelectionState::Drag::Moving && !c.DragOffset.isNull()) {
        if (PictureOf != c.PieceNumber) {
            PiecePicture = PiecePicture::Render(S, PieceEdits::Take(S, c.Area, false), permissions);
            PictureOf = c.PieceNumber;
        }
        PieceArea = c.Area.translated(c.DragOffset);
    } else {
        PiecePicture = {};
        PictureOf = -1;
        PieceArea = {};
    }
}

QRect SelectionOverlayView::OnView(const QRect& cells) const {
    const int scale = View->ShownScale();
    return {cells.x() * Cell * scale, cells.y() * Cell * scale, cells.width() * Cell * scale,
            cells.height() * Cell * scale};
}

void SelectionOverlayView::paintEvent(QPaintEvent*) {
    const CellSelectionState& c = S.CellSelection;
    QPainter painter(this);
    auto outline = [&](const QRect& cells) {
        const QRect r = OnView(cells).adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(r);
        QPen dashes(Qt::black, 1, Qt::CustomDashLine);
        dashes.setDashPattern({4, 4});
        dashes.setDashOffset(DashOffset);
        painter.setPen(dashes);
        painter.drawRect(r);
    };
    if (What == Shows::BorderCells) {
        if (c.OnBorder && !c.Area.isEmpty())
            outline(c.Area);
        return;
    }
    for (const int i : c.Marked) {
        const int width = std::max<int>(1, S.LoadedMap.MapWidth);
        const QRect r = OnView(QRect(i % width, i / width, 1, 1));
        painter.fillRect(r, QColor(255, 0, 0, 70));
        painter.setPen(QPen(Qt::red, 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (!c.OnBorder && !c.Area.isEmpty() && !c.Pasting)
        outline(c.Area);
    if (!PiecePicture.isNull()) {
        // As the cells will look where they land.
        painter.drawImage(OnView(PieceArea), PiecePicture);
        outline(PieceArea);
    }
}
