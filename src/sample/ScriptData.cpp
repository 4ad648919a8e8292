#include "sample/ScriptData.h"

#include "sample/WesternText.h"

ScriptData& ScriptData::U8(int value) {
    Data.append(static_cast<char>(value & 0xFF));
    return *this;
}

ScriptData& ScriptData::U16(int value) {
    return U8(value).U8(value >> 8);
}

ScriptData& ScriptData::U32(uint32_t value) {
    return U16(static_cast<int>(value & 0xFFFF)).U16(static_cast<int>(value >> 16));
}

ScriptData& ScriptData::Bytes(const QByteArray& bytes) {
    Data.append(bytes);
    return *this;
}

ScriptData& ScriptData::Pointer(const QString& label) {
    Pointers.emplace_back(static_cast<int>(Data.size()), label);
    return U32(0);
}

ScriptData& ScriptData::Text(const QString& text) {
    return Bytes(EncodeWesternText(text));
}
