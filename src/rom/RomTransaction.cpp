#include "rom/RomTransaction.h"

#include "rom/TRom.h"

#include <exception>

RomTransaction::RomTransaction(TRom& rom)
    : Rom(rom), IsOutermost(rom.TransactionDepth == 0), ExceptionsAtStart(std::uncaught_exceptions()) {
    ++Rom.TransactionDepth;
}

RomTransaction::~RomTransaction() {
    --Rom.TransactionDepth;
    if (!IsOutermost || Done)
        return;
    if (Abandoned || std::uncaught_exceptions() > ExceptionsAtStart)
        Rom.Rollback();
    else
        Rom.CommitAction();
}

bool RomTransaction::Commit() {
    Done = true;
    if (!IsOutermost)
        return true;
    if (Abandoned) {
        Rom.Rollback();
        return false;
    }
    // Written as the outermost action, not from inside it.
    --Rom.TransactionDepth;
    const bool written = Rom.CommitAction();
    ++Rom.TransactionDepth;
    return written;
}
