#pragma once

#include <QChar>
#include <QString>
#include <Qt>

// What an edit field for hex offsets and values lets through: the digits,
// A-F (a-f are upper-cased), the editing and navigation keys and the
// clipboard shortcuts; pasted text keeps only its hex digits.
//
// A key press comes in two steps, as the field sees it: HexKeyDown with the
// key code decides whether the key may type at all, HexKeyPress then gives
// the character to insert for the text that the key produced.
class HexKeyFilter {
public:
    void HexKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The character to insert: ch itself, a-f upper-cased, or a null QChar
    // when it is swallowed. Control characters (backspace and the like) of
    // an allowed key pass unchanged; they are the field's editing keys.
    QChar HexKeyPress(QChar ch) const;

    static bool IsAllowedKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Keys that move the caret, delete or switch focus, and shortcuts that
    // work on the field's text (copy, cut, paste, select all, undo, redo).
    static bool IsEditingKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static bool IsPasteKey(int key, Qt::KeyboardModifiers modifiers);
    static bool IsHexDigit(QChar ch);
    // Only the hex digits of text, upper-cased: what a paste inserts.
    static QString FilterText(const QString& text);

private:
    bool KeyAllowed = false;
};
