#pragma once

#include <stdexcept>

// A failure of the file layer itself (the disk refused a read or a write).
// It is not a refused access: those are guarded and shown as TolbrekError.
class RomIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should have been a number (hex pair, binary digit) was not.
class ConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
