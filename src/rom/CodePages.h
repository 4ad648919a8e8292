#pragma once

#include <QByteArray>
#include <QString>

// Language files written elsewhere are often in a Windows code page rather
// than UTF-8; their "Charset" (the font character set number of that
// platform) says which. Valid UTF-8 is read as UTF-8 whatever the Charset.
QString DecodeLanguageText(const QByteArray& bytes, int charset);
// Whether the bytes are valid UTF-8.
bool IsUtf8(const QByteArray& bytes);
// The same for bytes known not to be the UTF-8 text (a part of a file that
// is not valid UTF-8 as a whole): always by the Charset.
QString DecodeCodePageText(const QByteArray& bytes, int charset);

// The code page a font character set stands for ("windows-1252" for the
// default set 1 and for 0).
QByteArray CodePageOfCharset(int charset);
