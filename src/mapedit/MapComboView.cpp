#include "mapedit/MapComboView.h"

#include <QComboBox>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

const QColor MapComboItemDelegate::GradientTop(113, 255, 113);
const QColor MapComboItemDelegate::GradientBottom(0, 142, 0);

namespace {
// Paints the closed box: its frame and arrow from the style, the current
// item over the gradient.
class ClosedBoxPainter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QComboBox*>(watched);
        if (!box || event->type() != QEvent::Paint)
            return false;
        QStylePainter painter(box);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.currentText = QString();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        if (box->currentIndex() >= 0)
            MapComboItemDelegate::PaintItem(&painter, field, box->currentText(), box->font());
        return true;
    }
};
} // namespace

void MapComboItemDelegate::PaintItem(QPainter* painter, const QRect& rect, const QString& text,
                                     const QFont& font) {
    painter->save();
    // From the middle of the top line to the middle of the bottom line, so
    // that both end lines get the end colours exactly.
    QLinearGradient gradient(QPointF(rect.left(), rect.top() + 0.5),
                             QPointF(rect.left(), rect.bottom() + 0.5));
    gradient.setColorAt(0, GradientTop);
    gradient.setColorAt(1, GradientBottom);
    painter->fillRect(rect, gradient);
    painter->setFont(font);
    painter->setPen(Qt::black);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

void MapComboItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    PaintItem(painter, option.rect, index.data(Qt::DisplayRole).toString(), option.font);
    if (option.state & QStyle::State_Selected) {
        // The chosen line keeps a visible mark over the gradient.
        painter->save();
        painter->setPen(option.palette.highlight().color());
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

void MapComboItemDelegate::InstallOn(QComboBox* box) {
    box->setItemDelegate(new MapComboItemDelegate(box));
    box->installEventFilter(new ClosedBoxPainter(box));
}
