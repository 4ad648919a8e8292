#include "scripts/ScriptText.h"

#include "rom/CharTable.h"
#include "rom/Conversions.h"
#include "scripts/HexDigits.h"
#include "scripts/ScriptImage.h"
#include "scripts/ScriptTables.h"

namespace {
constexpr uint8_t NewLine = 0xFE;
constexpr uint8_t Scroll = 0xFA;
constexpr uint8_t NewBox = 0xFB;

void AppendGroup(QString& out, const QString& name, const ScriptImage& image, int64_t from, int count) {
    out += QLatin1Char('{');
    out += name;
    for (int i = 0; i < count; ++i) {
        out += QLatin1Char(' ');
        AppendHex(out, image.At(from + i), 2);
    }
    out += QLatin1Char('}');
}
} // namespace

DecodedText DecodeScriptText(const ScriptImage& image, RomOffset offset, const CharTable& chars,
                             const ScriptTables& tables, int maxBytes) {
    DecodedText out;
    const int64_t limit = int64_t(offset) + maxBytes;
    int64_t i = offset;
    while (i < limit && image.Contains(i)) {
        const uint8_t b = image.At(i);
        if (b == CharTable::Terminator) {
            out.Ended = true;
            break;
        }
        // Codes with argument bytes: only whole codes are printed.
        int arguments = 0;
        QString name;
        if (b == CharTable::ControlCode || b == CharTable::Placeholder) {
            if (!image.Contains(i + 1))
                break;
            const uint8_t code = image.At(i + 1);
            const std::array<QString, 256>& names =
                b == CharTable::ControlCode ? tables.ControlCodes : tables.Placeholders;
            name = names[code].isEmpty() ? Hex(b, 2) + " " + Hex(code, 2) : names[code];
            arguments = b == CharTable::ControlCode ? CharTable::ControlCodeArguments(code) : 0;
            if (!image.Contains(i + 2, arguments))
                break;
            AppendGroup(out.Text, name, image, i + 2, arguments);
            i += 2 + arguments;
            continue;
        }
        if (!tables.CharCodes[b].isEmpty()) {
            if (!image.Contains(i + 1))
                break;
            AppendGroup(out.Text, tables.CharCodes[b], image, i + 1, 1);
            i += 2;
            continue;
        }
        if (b == NewLine)
            out.Text += QStringLiteral("\\n");
        else if (b == Scroll)
            out.Text += QStringLiteral("\\l");
        else if (b == NewBox)
            out.Text += QStringLiteral("\\p");
        else if (chars[b].isEmpty()) {
            out.Text += QLatin1Char('{');
            AppendHex(out.Text, b, 2);
            out.Text += QLatin1Char('}');
        }
        else
            out.Text += chars[b];
        ++i;
    }
    return out;
}
