#pragma once

#include <QString>
#include <ostream>

// Readable failure output for Qt texts in GoogleTest assertions (otherwise a
// QString prints as a list of two-byte objects). QStringList follows, since
// its elements are printed with this.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
