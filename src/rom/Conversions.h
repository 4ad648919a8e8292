#pragma once

#include <QString>
#include <cstdint>

class Messages;

// Hex and binary texts as the editor shows and reads them. Invalid digits
// throw ConversionError (rom/Errors.h), which the application reports.

// "XX" gives -1 (a wildcard), the empty text 0, otherwise the hex value.
int HexToInt(const QString& text);
// As HexToInt; with negative set, a non-zero value has 16^length subtracted.
int64_t HexToSigned(const QString& text, bool negative);
// Upper-case hex with at least digits digits.
QString Hex(int64_t value, int digits);
inline QString Hex6(int64_t value) { return Hex(value, 6); }
int BinToInt(const QString& text);
QString IntToBin(uint32_t value, int width);
bool IsDigits(const QString& text);
// 1-based positions, 0 when not found, as the profile texts count them.
int PosFrom(const QString& text, const QString& part, int start);
int LastPosAfter(const QString& text, const QString& part, int from);
// Turns the two characters backslash and n into a line break.
QString ExpandLineBreaks(const QString& text);
QString RecordToString(Messages& messages, const uint8_t* bytes, int size);
void StringToRecord(Messages& messages, const QString& text, uint8_t* bytes, int size);
