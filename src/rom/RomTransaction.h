#pragma once

class TRom;

// One user action's writes. While a transaction is open the writes collect
// in the ROM's memory and only the outermost transaction writes them to the
// file: when it ends normally (or at Commit), all at once; when it ends by
// an exception or was abandoned, not at all. An inner transaction leaves
// the decision to the one around it.
class RomTransaction {
public:
    explicit RomTransaction(TRom& rom);
    ~RomTransaction();
    RomTransaction(const RomTransaction&) = delete;
    RomTransaction& operator=(const RomTransaction&) = delete;

    // Writes the action now (TRom::CommitAction); false when it could not
    // be written and was dropped. An inner transaction gives true.
    bool Commit();
    // The action was refused: the outermost transaction drops its writes.
    void Abandon() { Abandoned = true; }

private:
    TRom& Rom;
    bool IsOutermost;
    bool Done = false;
    bool Abandoned = false;
    int ExceptionsAtStart;
};
