#include "sample/WesternText.h"

namespace {
char WesternByte(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return static_cast<char>(0xBB + (u - 'A'));
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(0xD5 + (u - 'a'));
    if (u >= '0' && u <= '9')
        return static_cast<char>(0xA1 + (u - '0'));
    switch (u) {
    case ' ':
        return 0x00;
    case '!':
        return static_cast<char>(0xAB);
    case '?':
        return static_cast<char>(0xAC);
    case '.':
        return static_cast<char>(0xAD);
    case '-':
        return static_cast<char>(0xAE);
    case u'\u2026':
        return static_cast<char>(0xB0);
    case '\'':
        return static_cast<char>(0xB4);
    case ',':
        return static_cast<char>(0xB8);
    case '/':
        return static_cast<char>(0xBA);
    case ':':
        return static_cast<char>(0xF0);
    case u'\u00E9': // é
        return 0x1B;
    case u'\u201C': // “
        return static_cast<char>(0xB1);
    case u'\u201D': // ”
        return static_cast<char>(0xB2);
    case u'\u00C4':
        return static_cast<char>(0xF1);
    case u'\u00D6':
        return static_cast<char>(0xF2);
    case u'\u00DC':
        return static_cast<char>(0xF3);
    case u'\u00E4':
        return static_cast<char>(0xF4);
    case u'\u00F6':
        return static_cast<char>(0xF5);
    case u'\u00FC':
        return static_cast<char>(0xF6);
    case '(':
        return 0x5C;
    case ')':
        return 0x5D;
    case '\n':
        return static_cast<char>(0xFE);
    default:
        return static_cast<char>(0xAC);
    }
}
} // namespace

QByteArray EncodeWesternText(const QString& text, bool withEnd) {
    QByteArray bytes;
    bytes.reserve(text.size() + 1);
    for (const QChar c : text)
        bytes.append(WesternByte(c));
    if (withEnd)
        bytes.append(static_cast<char>(0xFF));
    return bytes;
}

QByteArray EncodeWesternField(const QString& text, int length, char padding) {
    // Needs a length of at least 1. With length 5, "ABCDEFG" keeps four letters before the end
    // byte, and "AB" gets two padding bytes after it.
    QByteArray bytes = EncodeWesternText(text, false).left(length - 1);
    bytes.append(static_cast<char>(0xFF));
    while (bytes.size() < length)
        bytes.append(padding);
    return bytes;
}
