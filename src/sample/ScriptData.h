#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// A piece of script data that the builder places as it stands: a script, a
// text, a movement or item list. Pointers to other pieces are given by their
// labels and filled in once every piece has its place, so pieces may point at
// each other in any order (a loop between two scripts, for instance).
//
//   ScriptData().U8(0x0F).U8(0).Pointer("hello").U8(0x09).U8(2).U8(0x02)
//   // loadword 0, "hello"; callstd 2; end
class ScriptData {
public:
    ScriptData& U8(int value);
    ScriptData& U16(int value);
    ScriptData& U32(uint32_t value);
    ScriptData& Bytes(const QByteArray& bytes);
    // The ROM pointer to the piece with this label.
    ScriptData& Pointer(const QString& label);
    // Game text in the Western set, with its end byte.
    ScriptData& Text(const QString& text);

    QByteArray Data;
    std::vector<std::pair<int, QString>> Pointers; // byte position in Data, label
    int Align = 1;
};
