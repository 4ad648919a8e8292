#pragma once

#include <cstdint>
#include <vector>

class QObject;
class Session;

// The reserves of the bank window: reserved entries behind the bank table,
// behind each bank's map list and behind the footer table, and new banks.
// Everything is placed in one block of free space, one table behind the
// other (bank table, the map lists in bank order, the new banks' lists, the
// footer table), each with its end marker and on a multiple of 4.
namespace BankReserves {

struct Plan {
    std::vector<int> BankReserves;    // reserved map entries per existing bank
    std::vector<int> NewBankReserves; // one per added bank
    int ExtraBanks = 0;               // reserved bank entries beyond the added banks
    int ExtraFooters = 0;             // reserved footer entries beyond those of the banks
};

// The plan of the tables as they are: each bank's reserve, the bank
// table's reserve, and the footer reserve the banks' reserves do not use.
Plan Current(Session& session);

// Bytes of the one block the plan needs, end markers included.
int64_t BlockSize(Session& session, const Plan& plan);

// Checks every number, asks once for the block and moves the tables into
// it. False when refused or cancelled: then nothing was written.
bool Apply(Session& session, const Plan& plan, QObject* owner = nullptr);

} // namespace BankReserves
