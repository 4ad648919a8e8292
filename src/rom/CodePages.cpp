#include "rom/CodePages.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {
// Windows-1252 differs from Latin-1 only in 0x80-0x9F; five of those are
// unassigned and kept as the C1 control of the same number.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

} // namespace

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString ignored = utf8(bytes);
    return !utf8.hasError();
}

QByteArray CodePageOfCharset(int charset) {
    switch (charset) {
    case 128:
        return "Shift_JIS";
    case 129:
        return "windows-949";
    case 134:
        return "GBK";
    case 136:
        return "Big5";
    case 161:
        return "windows-1253";
    case 162:
        return "windows-1254";
    case 163:
        return "windows-1258";
    case 177:
        return "windows-1255";
    case 178:
        return "windows-1256";
    case 186:
        return "windows-1257";
    case 204:
        return "windows-1251";
    case 222:
        return "windows-874";
    case 238:
        return "windows-1250";
    default:
        return "windows-1252";
    }
}

QString DecodeLanguageText(const QByteArray& bytes, int charset) {
    return IsUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeCodePageText(bytes, charset);
}

QString DecodeCodePageText(const QByteArray& bytes, int charset) {
    const QByteArray codePage = CodePageOfCharset(charset);
    if (codePage != "windows-1252") {
        QStringDecoder decoder(codePage.constData());
        if (decoder.isValid())
            return decoder(bytes);
    }
    // Without a converter for that code page the Western one keeps at least
    // every ASCII text and most accented letters right.
    return DecodeCp1252(bytes);
}
