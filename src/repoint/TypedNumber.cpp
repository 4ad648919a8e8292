/*
 * Reads typed text as a signed 32-bit number, and anything it cannot read whole gives an empty
 * result.
 */
#include "repoint/TypedNumber.h"

#include <cctype>
#include <limits>

std::optional<int32_t> ParseTypedNumber(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith('$')) {
        const QString digits = t.mid(1);
        // toUInt would also take a sign or a "0x" prefix; only plain digits count.
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        for (const QChar c : digits)
            if (!(c.unicode() < 128 && std::isxdigit(c.unicode())))
                return std::nullopt;
        const uint32_t v = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // $FFFFFFFF is 4294967295 unsigned and becomes -1 here.
        return static_cast<int32_t>(v);
    }
    // Parsing in 64 bits lets the range test below refuse 4294967295, since decimal input does not
    // wrap.
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(v);
}
