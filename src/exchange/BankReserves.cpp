#include "exchange/BankReserves.h"

#include "app/Session.h"
#include "repoint/TableRelocation.h"
#include "rom/RomTransaction.h"

#include <algorithm>

namespace BankReserves {

using namespace TableRelocation;

namespace {
constexpr const char* Section = "MapBankHeaderForm";

// A new bank needs a reserve of at least one entry to be found again.
int64_t NewBankListSize(int reserve) {
    // Four bytes per entry plus four for the end marker: a reserve of 3 takes 16 bytes, and a
    // reserve of 0 counts as 1 and takes 8.
    return int64_t(std::max(reserve, 1)) * 4 + 4;
}

// Each reserved map needs a footer entry too. With 2 extra footers, banks reserving 3 and 1, and
// new banks given 0 and 5, the sum is 2 + 4 + 1 + 5 = 12.
int64_t FooterReserve(const Plan& p) {
    int64_t sum = p.ExtraFooters;
    for (int r : p.BankReserves)
        sum += r;
    for (int r : p.NewBankReserves)
        sum += std::max(r, 1);
    return sum;
}

bool Refuse(Session& s, QObject* owner) {
    s.Msg.ShowError(s.Texts(Section, "31",
                            "Eine der Anzahlen ist zu groß oder kleiner als 0; es wurde nichts "
                            "verschoben."),
                    owner);
    return false;
}
} // namespace

Plan Current(Session& s) {
    Plan p;
    int sum = 0;
    for (int b = 0; b < s.BankCount; ++b) {
        p.BankReserves.push_back(s.ReservedMapSlots[size_t(b)]);
        sum += s.ReservedMapSlots[size_t(b)];
    }
    p.ExtraBanks = s.ReservedBankSlots;
    // With 10 footer slots and 7 map slots reserved, 3 are extra; with fewer footer slots than map
    // slots the result is 0, not negative.
    p.ExtraFooters = std::max(0, s.ReservedFooterSlots - sum);
    return p;
}

int64_t BlockSize(Session& s, const Plan& p) {
    int64_t size = BankTableSize(s, int64_t(p.ExtraBanks) + int64_t(p.NewBankReserves.size()));
    for (size_t b = 0; b < p.BankReserves.size(); ++b)
        size += MapListSize(s, int(b), p.BankReserves[b]);
    for (int r : p.NewBankReserves)
        size += NewBankListSize(r);
    return size + FooterTableSize(s, FooterReserve(p));
}

bool Apply(Session& s, const Plan& p, QObject* owner) {
    RomTransaction action(s.Rom);
    const int added = int(p.NewBankReserves.size());
    const int64_t bankReserve = int64_t(p.ExtraBanks) + added;
    if (int(p.BankReserves.size()) != s.BankCount || p.ExtraBanks < 0 || p.ExtraFooters < 0 ||
        bankReserve > MaxReserve(s, Table::Banks) || FooterReserve(p) > MaxReserve(s, Table::Footers))
        return Refuse(s, owner);
    for (int b = 0; b < s.BankCount; ++b)
        if (p.BankReserves[size_t(b)] < 0 || p.BankReserves[size_t(b)] > MaxReserve(s, Table::MapList, b))
            return Refuse(s, owner);
    for (int r : p.NewBankReserves)
        if (r < 0 || r > MaxMapsPerBank)
            return Refuse(s, owner);

    RomOffset at = -1;
    if (!AskForTablePlace(s, BlockSize(s, p), at,
                          s.Texts(Section, "30", "Neuer Offset für MapBankHeader & Anbindungsliste"),
                          s.Texts("HeaderVerschieben", "13701", "MapBankHeader verschieben abgebrochen!"),
                          owner))
        return false;
    auto next = [&s] { return RomOffset(s.LastPlacedOffset + s.LastPlacedSize); };
    if (!MoveBankTable(s, at, bankReserve, owner))
        return false;
    for (int b = 0; b < int(p.BankReserves.size()); ++b)
        if (!MoveMapList(s, b, next(), p.BankReserves[size_t(b)], owner))
            return false;
    for (int r : p.NewBankReserves)
        if (!CreateBank(s, next(), std::max(r, 1), owner))
            return false;
    return MoveFooterTable(s, next(), FooterReserve(p), owner);
}

} // namespace BankReserves
