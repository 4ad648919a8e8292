#pragma once

#include "rom/RomTypes.h"

#include <QString>

class QObject;

// The dialog half of AskForOffset: a person picks where a block of byteCount
// bytes goes, by searching for free space or by typing an offset. The
// desktop program shows the repoint dialog; tests answer from a script.
class OffsetChooser {
public:
    virtual ~OffsetChooser() = default;
    // The chosen offset, or -1 when the dialog was closed without a choice.
    // owner is the window that asked; none means the main window.
    virtual RomOffset ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) = 0;
};
