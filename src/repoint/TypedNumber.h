#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// A number as the user types it into the repoint dialog: decimal, or
// hexadecimal after a leading "$". Up to eight hex digits wrap into the
// signed range, as stored offsets and settings do. Empty when the text is
// not a number.
std::optional<int32_t> ParseTypedNumber(const QString& text);
