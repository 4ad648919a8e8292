#include "mapedit/GrosserBlockForm.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"
#include "gfx/PictureView.h"
#include "mapedit/EnlargedBlock.h"

#include "text/RelabelWidget.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QScreen>
#include <QVBoxLayout>

TGrosserBlockFrom::TGrosserBlockFrom(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), S(session) {
    setObjectName("TGrosserBlockFrom");
    setWindowTitle("Grosser Block");
    setProperty(Relabel::SectionProperty, "GrosserBlock");
    setProperty(Relabel::TitleKeyProperty, "Titel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Picture = new PictureView(this);
    Picture->setObjectName("GrosserBlock");
    Picture->SetPicture(&Image);
    layout->addWidget(Picture);
    connect(Picture, &PictureView::PictureReleased, this, [this] { emit Released(); });
}

void TGrosserBlockFrom::ShowImage(QImage image, bool doubled) {
    Image = std::move(image);
    Picture->SetDoubled(doubled);
    Picture->Refresh();
    // The window frame is the desktop's; the client area is the view.
    adjustSize();
    if (!isVisible()) {
        PlaceBesideOwner();
        show();
    }
}

void TGrosserBlockFrom::PlaceBesideOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    // Without a window manager a new window sits at 0,0, over the menu bar.
    // To the right of the main window when there is room, else at the
    // screen's right edge below the main window's menus.
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const QRect frame = owner->frameGeometry();
    QPoint at(frame.right() + 1, frame.top());
    if (at.x() + width() > area.right()) {
        const QWidget* central = qobject_cast<const QMainWindow*>(owner)
                                     ? qobject_cast<const QMainWindow*>(owner)->centralWidget()
                                     : nullptr;
        at = QPoint(area.right() - width() - 8,
                    central ? central->mapToGlobal(QPoint(0, 0)).y() : frame.top() + 60);
    }
    move(at);
}

void TGrosserBlockFrom::ShowDragged(bool doubled) {
    ShowImage(EnlargedBlock::DraggedPicture(S), doubled);
}

void TGrosserBlockFrom::ShowBrush(bool permissionPage, bool doubled) {
    const MapEditState& e = S.MapEdit;
    if (e.BrushWidth * e.BrushHeight <= 1) {
        hide();
        return;
    }
    ShowImage(EnlargedBlock::BrushPicture(S, permissionPage), doubled);
}

void TGrosserBlockFrom::closeEvent(QCloseEvent* event) {
    // Closing the view gives up the brush: painting goes back to the
    // selected block, which the palette marks again.
    S.Gfx.Selection.BrushActive = false;
    MarkSelectedBlock(S);
    QWidget::closeEvent(event);
}
