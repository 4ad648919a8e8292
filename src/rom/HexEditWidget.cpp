#include "rom/HexEditWidget.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

namespace {
// Shift and the keypad flag are left out on purpose: they belong to normal typing.
bool IsShortcut(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}
} // namespace

HexEditWidget::HexEditWidget(QWidget* parent) : QLineEdit(parent) {
    // Composed input (dead keys, input methods) would bypass the key filter;
    // hex digits never need it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Room for the "$" that says the digits are hex.
    SetDecimal(false);
}

bool HexEditWidget::ShowsHexMark() const {
    return !Decimal && !text().startsWith(HexMark);
}

void HexEditWidget::SetDecimal(bool decimal) {
    Decimal = decimal;
    setTextMargins(decimal ? 0 : fontMetrics().horizontalAdvance(HexMark) + 1, 0, 0, 0);
    update();
}

void HexEditWidget::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!ShowsHexMark())
        return;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::PlaceholderText));
    const QRect inner = rect().adjusted(4, 0, 0, 0);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, QString(HexMark));
}

// Text without a hex digit inserts nothing and leaves a selection in place, since insert() would
// otherwise delete it. "$1f g" inserts "1F".
void HexEditWidget::InsertHex(const QString& text) {
    if (isReadOnly())
        return;
    const QString hex = HexKeyFilter::FilterText(text);
    if (!hex.isEmpty())
        insert(hex);
}

void HexEditWidget::PasteHex() {
    InsertHex(QGuiApplication::clipboard()->text());
}

void HexEditWidget::keyPressEvent(QKeyEvent* event) {
    // Has to run before HexKeyPress, which relies on the verdict stored here for the current key.
    Filter.HexKeyDown(event->key(), event->modifiers());
    if (event->matches(QKeySequence::Paste) || HexKeyFilter::IsPasteKey(event->key(), event->modifiers())) {
        PasteHex();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Backspace, Delete and other control characters count as not printable and go on to
    // QLineEdit.
    const bool printable = !typed.isEmpty() && typed[0].unicode() >= 0x20 && typed[0].unicode() != 0x7F;
    if (printable && !IsShortcut(event->modifiers())) {
        QString accepted;
        for (const QChar c : typed) {
            const QChar out = Filter.HexKeyPress(c);
            if (!out.isNull())
                accepted += out;
        }
        // "7" comes back unchanged and is typed by QLineEdit as usual. "a" comes back as "A" and
        // is inserted here instead; "g" comes back empty, so the event is only accepted and
        // nothing appears.
        if (accepted != typed) {
            if (!accepted.isEmpty() && !isReadOnly())
                insert(accepted);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QMenu* HexEditWidget::CreateHexContextMenu() {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // Newer Qt versions name the action; older ones are known by the
        // (translated) text the field gives it, before the shortcut.
        const bool paste = action->objectName() == "edit-paste" ||
                           action->text().section('\t', 0, 0) == QLineEdit::tr("&Paste");
        if (!paste)
            continue;
        // Drops the connection to the standard paste; otherwise a click would insert the raw text
        // as well as the filtered text.
        action->disconnect();
        connect(action, &QAction::triggered, this, &HexEditWidget::PasteHex);
    }
    return menu;
}

void HexEditWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The caller owns the menu, and exec() blocks until it closes, so it can be freed at the end
    // of this scope.
    const std::unique_ptr<QMenu> menu(CreateHexContextMenu());
    menu->exec(event->globalPos());
}

void HexEditWidget::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        // Without this, insert() would replace the selected text instead of adding to it.
        deselect();
        InsertHex(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void HexEditWidget::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    // Hex text (a move of the field's own selection, too) drops as usual.
    if (!event->mimeData()->hasText() || HexKeyFilter::FilterText(text) == text) {
        QLineEdit::dropEvent(event);
        return;
    }
    // When nothing could be inserted, the drop is refused, so the source keeps its text.
    if (isReadOnly() || HexKeyFilter::FilterText(text).isEmpty()) {
        event->ignore();
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertHex(text);
    // Reports a copy even if a move was asked for: only part of the text may have been taken, and
    // a move would let the source delete all of it.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
