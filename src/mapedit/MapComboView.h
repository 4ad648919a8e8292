#pragma once

#include <QStyledItemDelegate>

class QComboBox;

// How the two map selection boxes of the header bar (Cbo_Main, Cbo_Map)
// draw their items: over a vertical gradient from light to dark green, the
// text at the item's top-left corner without a background of its own.
class MapComboItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static const QColor GradientTop;
    static const QColor GradientBottom;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Paints one item into rect (the list items and the closed box share it).
    static void PaintItem(QPainter* painter, const QRect& rect, const QString& text, const QFont& font);
    // Uses the delegate for the list and paints the closed box the same way.
    static void InstallOn(QComboBox* box);
};
