/*
 * Converts between numbers or records and their texts, and finds positions in texts. Bad digits
 * throw a ConversionError, whereas a record that is too large is reported through Messages and
 * nothing is converted.
 */
#include "rom/Conversions.h"

#include "rom/Errors.h"
#include "rom/Messages.h"

#include <vector>

namespace {
[[noreturn]] void Invalid(const QString& text, const char* what) {
    throw ConversionError(("'" + text + "' is not a valid " + what + " value").toStdString());
}
} // namespace

int HexToInt(const QString& text) {
    if (text == "XX")
        return -1;
    if (text.isEmpty())
        return 0;
    int64_t value = 0;
    for (const QChar c : text) {
        // QChar::isDigit also accepts digits of other scripts, so the code is limited to ASCII.
        const int digit = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : (c >= 'A' && c <= 'F')          ? c.unicode() - 'A' + 10
                          : (c >= 'a' && c <= 'f')          ? c.unicode() - 'a' + 10
                                                            : -1;
        if (digit < 0 || text.size() > 8)
            Invalid(text, "hex");
        value = value * 16 + digit;
    }
    // Eight digits fill 32 bits, so "FFFFFFFF" comes out as -1, the same as "XX".
    return static_cast<int>(static_cast<uint32_t>(value));
}

int64_t HexToSigned(const QString& text, bool negative) {
    // Going through uint32_t undoes the sign of HexToInt: "FFFFFFFF" is 4294967295 here, which is
    // why "XX" needs its own test.
    int64_t value = static_cast<uint32_t>(HexToInt(text));
    if (text == "XX")
        value = -1;
    if (negative && value != 0 && text.size() <= 8)
        value -= int64_t(1) << (4 * text.size());
    return value;
}

QString Hex(int64_t value, int digits) {
    // Negative values are cut to 32 bits, so -1 shows as "FFFFFFFF" and not as sixteen digits.
    // Longer results are not shortened to the requested width.
    return QString::number(static_cast<qulonglong>(value < 0 ? static_cast<uint32_t>(value) : value), 16)
        .toUpper()
        .rightJustified(digits, '0');
}

int BinToInt(const QString& text) {
    int value = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            Invalid(text, "binary");
        value = value * 2 + (c == '1' ? 1 : 0);
    }
    return value;
}

QString IntToBin(uint32_t value, int width) {
    return QString::number(value, 2).rightJustified(width, '0');
}

// The empty text counts as digits, so callers that need a number must test for it.
bool IsDigits(const QString& text) {
    for (const QChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int PosFrom(const QString& text, const QString& part, int start) {
    // A start of 0 or less searches from the beginning.
    const int index = static_cast<int>(text.indexOf(part, std::max(0, start - 1)));
    return index < 0 ? 0 : index + 1;
}

int LastPosAfter(const QString& text, const QString& part, int from) {
    // The value 10000 stands for the end of the text.
    if (from == 10000)
        from = static_cast<int>(text.size());
    // A match must end before position from; the last character never ends one.
    for (int end = std::min<int>(from, static_cast<int>(text.size())) - 1; end >= static_cast<int>(part.size());
         --end) {
        const int start = end - static_cast<int>(part.size());
        // The result is the 1-based position just behind the match, not its start: for "," in
        // "a,b,c" searched from the end it is 5, the place of "c".
        if (text.mid(start, part.size()) == part)
            return end + 1;
    }
    return 0;
}

QString ExpandLineBreaks(const QString& text) {
    QString result = text;
    // The line feed comes first and the carriage return second.
    result.replace("\\n", QString(QChar(10)) + QChar(13));
    return result;
}

QString RecordToString(Messages& messages, const uint8_t* bytes, int size) {
    if (size > 51) {
        messages.ShowError("TolbrekError(9): The Function RecordToString only Supports Records of size up to 50 Bytes.");
        return {};
    }
    QString text;
    for (int i = 0; i < size; ++i)
        text += Hex(bytes[i], 2);
    return text;
}

void StringToRecord(Messages& messages, const QString& text, uint8_t* bytes, int size) {
    if (size > 51) {
        messages.ShowError(
            "TolbrekError(10): The Function StringToRecord only Supports Records of size up to 50 Bytes.");
        return;
    }
    // Converted into a staging copy, so an invalid digit throws before the caller's record is
    // touched. Bytes without a full pair of digits become 0: "0A1B" with size 3 gives 0A 1B 00. A
    // pair "XX" is stored as FF.
    std::vector<uint8_t> staged(size, 0);
    for (int i = 0; i < size && 2 * i + 1 < text.size(); ++i)
        staged[i] = static_cast<uint8_t>(HexToInt(text.mid(2 * i, 2)));
    std::copy(staged.begin(), staged.end(), bytes);
}
