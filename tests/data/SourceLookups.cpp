/*
 * Finds text lookups in the program's sources by scanning characters and matching patterns,
 * without a real C++ parser. Files() loads the sources once, with comments blanked out, and the
 * public searches work on that shared list. Each search matches the head of a call, and ScanCode
 * and WrapperCalls then let Arguments split it and TextConstant reduce the parts to plain text.
 * Comments must be gone before any search, or calls quoted in them would count. Literals are
 * skipped as a whole throughout, so that brackets, commas and slashes inside a text do not mislead
 * the scan.
 */
#include "data/SourceLookups.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace SourceLookups {

namespace {

// Lets SkipLiteral tell the raw string prefix R from an identifier that merely ends in R.
bool IsIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// Index just behind the literal that starts with the quote at i.
qsizetype SkipLiteral(const QString& text, qsizetype i) {
    const QChar quote = text[i];
    // Raw strings: R"delim( ... )delim"
    if (quote == '"' && i > 0 && text[i - 1] == 'R' &&
        (i < 2 || !IsIdentifierChar(text[i - 2]) || text[i - 2] == '8')) {
        // In a raw string, quotes and backslashes are plain text, so only the full closing mark
        // ends it. For R"re(a"b)re" the delimiter is "re" and the search looks for )re".
        const qsizetype open = text.indexOf('(', i);
        if (open > 0) {
            const QString close = ")" + text.mid(i + 1, open - i - 1) + "\"";
            const qsizetype end = text.indexOf(close, open);
            // A raw string that does not close takes the rest of the text.
            return end < 0 ? text.size() : end + close.size();
        }
    }
    ++i;
    // A backslash takes the next character with it, so \" does not close the literal. A line break
    // ends the scan, which keeps a stray quote from swallowing the lines below.
    while (i < text.size() && text[i] != quote && text[i] != '\n')
        i += text[i] == '\\' ? 2 : 1;
    // Skipping two characters at a backslash can step past the end, hence the limit.
    return std::min(i + 1, text.size());
}

// A quote that is a digit separator (1'000) starts no literal.
bool StartsLiteral(const QString& text, qsizetype i) {
    if (text[i] == '"')
        return true;
    // An apostrophe behind a digit is passed over; otherwise 1'000 would open a character literal
    // and hide the code that follows.
    return text[i] == '\'' && !(i > 0 && text[i - 1].isDigit());
}

QString Collapsed(const QString& expression) {
    // An argument written over several lines becomes one line for the failure message.
    return expression.simplified();
}

// The arguments of the call whose opening parenthesis is at open, split at
// the commas outside brackets; nullopt when the call does not close.
std::optional<QStringList> Arguments(const QString& code, qsizetype open) {
    // For f(a, g(b, c)) the result is "a" and " g(b, c)": the inner comma lies at depth 1 and does
    // not split. Blanks around an argument are kept, and the callers trim them.
    QStringList args;
    QString current;
    int depth = 0;
    for (qsizetype i = open + 1; i < code.size();) {
        const QChar c = code[i];
        if (StartsLiteral(code, i)) {
            // The literal is copied in one piece, so a comma or bracket inside a text neither
            // splits nor closes the call.
            const qsizetype end = SkipLiteral(code, i);
            current += code.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}') {
            // A closing bracket at depth 0 is the call's own. An empty pair of brackets gives one
            // empty argument, not an empty list.
            if (depth == 0) {
                args << current;
                return args;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            args << current;
            current.clear();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    return std::nullopt;
}

// The text of a run of adjacent string literals ("a" "b"), nullopt when the
// expression is anything else.
std::optional<QString> LiteralRun(const QString& expression) {
    QString value;
    qsizetype i = 0;
    // Tells "" from a missing literal: the first is a valid empty text, the second gives nullopt.
    bool any = false;
    const QString e = expression.trimmed();
    while (i < e.size()) {
        if (e[i].isSpace()) {
            ++i;
            continue;
        }
        // u8"..." is the same text in a UTF-8 source.
        if (e.mid(i, 3) == "u8\"")
            i += 2;
        // Something other than a quote, such as a plus sign or a variable name, means the value is
        // not written out in full.
        if (e[i] != '"')
            return std::nullopt;
        ++i;
        while (i < e.size() && e[i] != '"') {
            if (e[i] == '\\' && i + 1 < e.size()) {
                const QChar escaped = e[i + 1];
                value += escaped == 'n' ? QChar('\n') : escaped == 't' ? QChar('\t') : escaped;
                i += 2;
            } else {
                value += e[i++];
            }
        }
        // The literal has no closing quote.
        if (i >= e.size())
            return std::nullopt;
        ++i;
        any = true;
    }
    if (!any)
        return std::nullopt;
    return value;
}

struct SourceFile {
    // Path below src/, the form WrapperCalls compares with.
    QString Name;
    QString Code;
};

const QVector<SourceFile>& Files() {
    // Read once on first use and then shared, since every search walks all the sources.
    static const QVector<SourceFile> files = [] {
        QVector<SourceFile> list;
        // The slash at the end matters: cutting off root.size() characters leaves "data/x.cpp" and
        // not "/data/x.cpp".
        const QString root = QStringLiteral(TOLBREK_SOURCE_DIR) + "/src/";
        QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            list.push_back({path.mid(root.size()), WithoutComments(QString::fromUtf8(file.readAll()))});
        }
        // The directory iterator promises no order, so sorting keeps the results the same from one
        // machine to the next.
        std::sort(list.begin(), list.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.Name < b.Name; });
        return list;
    }();
    return files;
}

int LineOf(const QString& code, qsizetype position) {
    // Counts the line breaks before the position, which gives the true line only because
    // WithoutComments leaves every break in place.
    return int(code.left(position).count('\n')) + 1;
}

} // namespace

QString WithoutComments(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Comments are tested before literals, so an apostrophe in a comment opens nothing. Each
    // comment character becomes one blank, so the output is as long as the input and positions
    // stay valid.
    for (qsizetype i = 0; i < text.size();) {
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (text[i] == '/' && next == '/') {
            while (i < text.size() && text[i] != '\n') {
                out += ' ';
                ++i;
            }
        } else if (text[i] == '/' && next == '*') {
            const qsizetype end = text.indexOf("*/", i + 2);
            const qsizetype stop = end < 0 ? text.size() : end + 2;
            for (; i < stop; ++i)
                out += text[i] == '\n' ? QChar('\n') : QChar(' ');
        } else if (StartsLiteral(text, i)) {
            const qsizetype end = SkipLiteral(text, i);
            out += text.mid(i, end - i);
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::optional<QString> TextConstant(const QString& expression, const QString& code) {
    QString e = expression.trimmed();
    // The wrappers that turn a literal into a QString change nothing.
    static const QRegularExpression wrapper(
        R"(^(?:QStringLiteral|QString::fromUtf8|QString|QLatin1String|QLatin1StringView)\s*\((.*)\)$)",
        QRegularExpression::DotMatchesEverythingOption);
    // Peels one wrapper per round: QString(QStringLiteral("x")) becomes QStringLiteral("x") and
    // then "x". A sum of two wrapped texts also matches from the first bracket to the last, but
    // what is left holds a bracket outside the quotes and LiteralRun turns it down.
    for (auto m = wrapper.match(e); m.hasMatch(); m = wrapper.match(e))
        e = m.captured(1).trimmed();
    if (auto literal = LiteralRun(e))
        return literal;
    // A named constant of the same file: const QString Section = "...";
    static const QRegularExpression identifier(R"(^[A-Za-z_]\w*$)");
    // Only a plain name goes on, so it can stand in the pattern below without escaping.
    if (!identifier.match(e).hasMatch())
        return std::nullopt;
    // Accepts =, ( or { behind the name, an optional wrapper and a run of adjacent literals. The
    // first match in the file is taken.
    const QRegularExpression definition(
        R"(\b)" + e +
        R"(\s*(?:\[\s*\])?\s*(?:=|\(|\{)\s*(?:QStringLiteral\s*\(\s*|QString::fromUtf8\s*\(\s*)?((?:"(?:[^"\\\n]|\\.)*"\s*)+))");
    const auto m = definition.match(code);
    return m.hasMatch() ? LiteralRun(m.captured(1)) : std::nullopt;
}

void ScanCode(const QString& fileName, const QString& code, Scan& result) {
    // The session's texts are called as S.Texts(...), texts(...) or (*Texts)(...).
    static const QRegularExpression call(R"(\b[Tt]exts\s*\)?\s*\()");
    // The search goes on right behind the opening bracket, so a lookup nested in the arguments of
    // another is found too. Results are added to what the scan already holds.
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // The pattern ends with the opening bracket, so the last matched character is where
        // Arguments starts.
        const auto args = Arguments(code, m.capturedEnd() - 1);
        // Only the lookup takes three arguments (section, key, default).
        if (!args || args->size() != 3)
            continue;
        const int line = LineOf(code, m.capturedStart());
        const auto section = TextConstant((*args)[0], code);
        const auto key = TextConstant((*args)[1], code);
        // Section and key decide. A built-in text that is not constant leaves the call under
        // Written, with an empty BuiltIn.
        if (section && key)
            result.Written.push_back(
                {*section, *key, TextConstant((*args)[2], code), fileName + ":" + QString::number(line)});
        else
            result.Computed.push_back(
                {fileName, line, Collapsed((*args)[0]), Collapsed((*args)[1]), Collapsed((*args)[2])});
    }
}

const Scan& Sources() {
    static const Scan scan = [] {
        Scan result;
        for (const SourceFile& file : Files())
            ScanCode(file.Name, file.Code, result);
        return result;
    }();
    return scan;
}

QVector<Lookup> WrapperCalls(const QString& fileName, const QString& function, const QString& section) {
    QVector<Lookup> lookups;
    for (const SourceFile& file : Files()) {
        // The name must be the path below src/ with forward slashes; one that fits no file gives
        // an empty list.
        if (file.Name != fileName)
            continue;
        const QRegularExpression call(R"(\b)" + QRegularExpression::escape(function) + R"(\s*\()");
        for (auto it = call.globalMatch(file.Code); it.hasNext();) {
            const auto m = it.next();
            const auto args = Arguments(file.Code, m.capturedEnd() - 1);
            if (!args || args->size() != 2)
                continue;
            // The wrapper's own definition has parameters, not texts.
            if (const auto key = TextConstant((*args)[0], file.Code))
                lookups.push_back({section, *key, TextConstant((*args)[1], file.Code),
                                   file.Name + ":" + QString::number(LineOf(file.Code, m.capturedStart()))});
        }
    }
    return lookups;
}

QVector<Lookup> DirectReads(const QString& section) {
    QVector<Lookup> lookups;
    // The pattern itself contains a bracket followed by a quote, which would end a plain raw
    // string too early, hence the delimiter "re". Section and key must both be literals in the
    // call, and the section is escaped so that its characters match as they stand.
    const QRegularExpression read(R"re(\bRead(?:String|Integer|Bool|Float)\s*\(\s*")re" +
                                  QRegularExpression::escape(section) + R"re("\s*,\s*"([^"\\]+)")re");
    for (const SourceFile& file : Files()) {
        for (auto it = read.globalMatch(file.Code); it.hasNext();) {
            const auto m = it.next();
            // The third argument is not read here, so no built-in text is given.
            lookups.push_back({section, m.captured(1), std::nullopt,
                               file.Name + ":" + QString::number(LineOf(file.Code, m.capturedStart()))});
        }
    }
    return lookups;
}

} // namespace SourceLookups
