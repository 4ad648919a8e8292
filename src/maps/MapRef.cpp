/*
 * Converts between list texts such as "Route 101 (0.16)" and the bank and map numbers in them,
 * checking only the form of a reference and leaving its range to the callers.
 */
#include "maps/MapRef.h"

namespace {
bool ParseDecimal(const QString& text, int& value) {
    // Strictly a sign and digits: no blanks, no hex, no thousands separators.
    const qsizetype start = (text.startsWith('-') || text.startsWith('+')) ? 1 : 0;
    // Refuses an empty part and a lone sign.
    if (text.size() <= start)
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    bool ok = false;
    value = text.toInt(&ok, 10);
    // Digits alone are not enough: 3000000000 passes the loop but overflows int and is refused
    // here.
    return ok;
}

// Position of the "(" that opens the reference at the end of a list text, or -1.
qsizetype TrailingOpen(const QString& text) {
    if (!text.endsWith(')'))
        return -1;
    return text.lastIndexOf('(');
}
} // namespace

MapRef MapRef::Parse(const QString& text) {
    MapRef ref;
    const qsizetype dot = text.indexOf('.');
    if (dot < 0)
        return ref;
    int bank = 0;
    int map = 0;
    // Both halves must parse before either is stored, so a failed reference keeps 255 and 255.
    // "3.4.5" fails because its second half is "4.5".
    if (!ParseDecimal(text.left(dot), bank) || !ParseDecimal(text.mid(dot + 1), map))
        return ref;
    ref.Bank = bank;
    ref.Map = map;
    ref.Valid = true;
    return ref;
}

QString RefOfNodeText(const QString& text) {
    const qsizetype open = TrailingOpen(text);
    // "Haus (alt) (1.2)" has 16 characters and its last "(" at 11, so 3 characters from position
    // 12 give "1.2".
    if (open >= 0)
        return text.mid(open + 1, text.size() - open - 2);
    const qsizetype first = text.indexOf('(');
    if (first < 0)
        return {};
    const qsizetype close = text.indexOf(')', first + 1);
    return close < 0 ? text.mid(first + 1) : text.mid(first + 1, close - first - 1);
}

QString NameOfNodeText(const QString& text) {
    qsizetype open = TrailingOpen(text);
    if (open < 0)
        open = text.indexOf('(');
    if (open < 0)
        return text;
    // Drops a single space before the parenthesis; a text that begins with "(" has an empty name.
    return text.left(open > 0 && text[open - 1] == ' ' ? open - 1 : open);
}
