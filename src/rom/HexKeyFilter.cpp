#include "rom/HexKeyFilter.h"

namespace {
// The shortcut modifier of the clipboard keys: Control (Command on a Mac,
// which Qt reports as Control as well).
bool OnlyControl(Qt::KeyboardModifiers modifiers) {
    return (modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::ControlModifier;
}
} // namespace

void HexKeyFilter::HexKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    KeyAllowed = IsAllowedKey(key, modifiers);
}

QChar HexKeyFilter::HexKeyPress(QChar ch) const {
    if (!KeyAllowed)
        return QChar();
    if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
        return ch;
    if (!IsHexDigit(ch))
        return QChar();
    return ch.toUpper();
}

bool HexKeyFilter::IsAllowedKey(int key, Qt::KeyboardModifiers modifiers) {
    if (IsEditingKey(key, modifiers))
        return true;
    // A digit or letter held with Control or Alt is a shortcut, not typing.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_F);
}

bool HexKeyFilter::IsEditingKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_C: // copy
    case Qt::Key_X: // cut
    case Qt::Key_V: // paste
    case Qt::Key_A: // select all
    case Qt::Key_Z: // undo, with Shift redo
    case Qt::Key_Y: // redo
        return OnlyControl(modifiers);
    default:
        return false;
    }
}

bool HexKeyFilter::IsPasteKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_V)
        return OnlyControl(modifiers);
    return key == Qt::Key_Insert && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

bool HexKeyFilter::IsHexDigit(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

QString HexKeyFilter::FilterText(const QString& text) {
    QString hex;
    for (const QChar c : text)
        if (IsHexDigit(c))
            hex += c.toUpper();
    return hex;
}
