#pragma once

#include "rom/RomTypes.h"

#include <QString>

class CharTable;
class ScriptImage;
class ScriptTables;

struct DecodedText {
    QString Text;
    bool Ended = false; // the end byte was found (not the image's end or the length limit)
};

// A game text at offset as the text printer reads it: characters through
// the character table; line breaks as \n, \l (scroll one line) and \p (new
// box); each control code and placeholder as one group in braces, named by
// the family's tables with its argument bytes in hex ({PLAYER}, {COLOR 02});
// a byte of no text as its hex value in braces. Reads stop at the end byte,
// at the end of the image and after maxBytes.
DecodedText DecodeScriptText(const ScriptImage& image, RomOffset offset, const CharTable& chars,
                             const ScriptTables& tables, int maxBytes = 4096);
