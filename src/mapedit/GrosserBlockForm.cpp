#include "mapedit/GrosserBlockForm.h"

#include "app/Session.h"
#include "app/ShellWindow.h"
#include "gfx/BlockPalette.h"
#include "gfx/PictureView.h"
#include "mapedit/EnlargedBlock.h"

#include "text/RelabelWidget.h"

#include <QCloseEvent>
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
        ShellWindow::PlaceBesideOwner(this);
        show();
    }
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
