#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// Reads the program's sources the way a reader of the code would: it finds the
// calls that look a text up in the language file and tells those whose section
// and key are written out from those that compute them.
namespace SourceLookups {

// One text lookup: section, key and the built-in text, when the code states it.
struct Lookup {
    QString Section;
    QString Key;
    std::optional<QString> BuiltIn;
    QString Where; // file and line, or window and control: for failure messages
};

// A lookup call with three arguments, as written in the source.
struct Call {
    QString File; // below src/, with forward slashes
    int Line = 0;
    QString Section; // argument expressions, blanks collapsed
    QString Key;
    QString BuiltIn;
};

struct Scan {
    QVector<Lookup> Written; // calls whose section and key are text constants
    QVector<Call> Computed;  // the other calls: their keys come from tables, Tags or loops
};

// Every call of the session's texts in src/ (comments ignored).
const Scan& Sources();
// The calls in one file's code (already without comments).
void ScanCode(const QString& fileName, const QString& code, Scan& result);

// The calls of a wrapper function in one file that passes its key and
// built-in text to a lookup in a fixed section, e.g. Caption("01", "Info").
QVector<Lookup> WrapperCalls(const QString& file, const QString& function, const QString& section);

// The keys the code reads straight from the open language file in one
// section, e.g. File().ReadInteger("INI-Version", "SchriftGroesse", -11).
QVector<Lookup> DirectReads(const QString& section);

// The value of a C++ expression made of string literals (and the usual
// QString wrappers), or of a text constant defined in the same file.
std::optional<QString> TextConstant(const QString& expression, const QString& code);

// The code without comments; literals stay, line breaks stay in place.
QString WithoutComments(const QString& text);

} // namespace SourceLookups
