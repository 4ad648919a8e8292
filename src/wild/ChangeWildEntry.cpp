#include "wild/ChangeWildEntry.h"

#include "app/Session.h"
#include "maps/MapRef.h"
#include "maps/MapTables.h"
#include "repoint/AlignedPointers.h"
#include "repoint/FreeSpace.h"
#include "repoint/TableRelocation.h"
#include "rom/Conversions.h"
#include "wild/WildPokemonHeader.h"
#include "rom/RomTransaction.h"

#include <QByteArray>
#include <vector>

namespace {
const QString Section = "HeaderVerschieben";

// The reserve the table gets when it must move to make room for an entry.
constexpr int GrownWildReserve = 10;

QString CancelText(Session& s) {
    return s.Texts(Section, "13751", "WildePokemonEintrag ändern abgebrochen!");
}

void PutWord(QByteArray& b, int at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The end entry this editor writes: bank and map 0xFF, then reserve bytes.
QByteArray NewEndEntry() {
    QByteArray e(WildPokemonHeader::Size, char(MapTables::ReservedByte));
    e[0] = e[1] = char(0xFF);
    e[2] = e[3] = 0;
    return e;
}

// An old block of a re-laid category, given up once nothing points to it.
struct OldBlock {
    RomOffset Info = 0;
    RomOffset Slots = 0;
    int SlotBytes = 0;
};

void GiveUp(Session& s, RomOffset at, int count, RomOffset keep, int keepSize) {
    if (!BlockFitsInRom(s.Rom, at, count))
        return;
    TableRelocation::FreeOutside(s, at, count, keep, keepSize);
}

void GiveUpOldBlocks(Session& s, const std::vector<OldBlock>& blocks, RomOffset target, int size) {
    std::vector<RomOffset> places;
    for (const OldBlock& b : blocks) {
        places.push_back(b.Info);
        places.push_back(b.Slots);
    }
    const auto refs = AlignedPointers::FindReferences(s.Rom, places);
    for (const OldBlock& b : blocks) {
        // The new entry no longer leads here; another entry (or another
        // table, such as the game's own tables of its battle facilities) may.
        if (!refs.at(b.Info).empty())
            continue;
        bool slotsUsedElsewhere = false;
        for (RomOffset at : refs.at(b.Slots))
            slotsUsedElsewhere = slotsUsedElsewhere || at != b.Info + 4;
        GiveUp(s, b.Info, WildCategory::InfoSize, target, size);
        if (!slotsUsedElsewhere)
            GiveUp(s, b.Slots, b.SlotBytes, target, size);
    }
}
} // namespace

namespace {
// Where the end entry lies, when the walk finds it where it was counted.
bool EndEntryWhereCounted(Session& s, RomOffset& at) {
    const int count = int(WildTable::Entries(s).size());
    at = s.Tables.WildePokemonTable + count * WildPokemonHeader::Size;
    return count == s.WildCount &&
           uint8_t(MapTables::QuietRead(s.Rom, at, 1)[0]) == MapTables::WildTableEndBank;
}
} // namespace

int32_t WildDataSize(const WildKinds& kinds) {
    int32_t size = 0;
    for (int k = 0; k < WildCategory::Count; ++k)
        if (kinds[size_t(k)])
            size += WildCategory::BlockSize(k);
    return size;
}

bool ChangeWildEntry(Session& s, const WildKinds& kinds, RomOffset target, int bank, int map,
                     QObject* owner) {
    RomTransaction action(s.Rom);
    if (bank < 0 || map < 0) {
        const MapRef ref = MapRef::Parse(s.CurrentMapRef);
        bank = ref.Bank;
        map = ref.Map;
    }
    if (s.Tables.WildePokemonTable == 0 || bank < 0 || bank > 0xFF || map < 0 || map > 0xFF) {
        s.Msg.ShowInfo(CancelText(s), owner);
        return false;
    }
    const std::vector<WildTableEntry> mine = WildTable::EntriesOf(s, bank, map);
    const bool hadEntry = !mine.empty();
    WildPokemonHeader entry;
    if (hadEntry) {
        entry = mine.front().Header;
    } else {
        entry.Bank = uint8_t(bank);
        entry.Map = uint8_t(map);
    }
    const int32_t size = WildDataSize(kinds);

    if (size == 0) {
        if (!hadEntry) {
            s.Msg.ShowInfo(CancelText(s), owner);
            return false;
        }
        if (entry.Pointers == std::array<uint32_t, 4>{})
            return false;
        entry.Pointers = {};
        s.Rom.WriteBytes(mine.front().Offset, entry.ToBytes());
        s.LastPlacedOffset = -1;
        s.LastPlacedSize = 0;
        return true;
    }

    // A new entry takes the place of the end entry, which moves into the
    // first reserved entry behind it.
    RomOffset at = 0;
    if (!hadEntry && s.ReservedWildSlots > 0 && !EndEntryWhereCounted(s, at)) {
        s.Msg.ShowInfo(CancelText(s), owner);
        return false;
    }
    if (!hadEntry && s.ReservedWildSlots <= 0) {
        TableRelocation::MoveWildTable(s, -1, GrownWildReserve, owner);
        if (s.ReservedWildSlots <= 0 || !EndEntryWhereCounted(s, at)) {
            s.Msg.ShowInfo(CancelText(s), owner);
            return false;
        }
    }
    if (!TableRelocation::AskForTablePlace(s, size, target, s.Texts(Section, "13750", "WildePokemonDaten"),
                                           CancelText(s), owner))
        return false;

    // Each chosen category: its slots, then its info (rate word, pointer to
    // the slots), one behind the other.
    QByteArray block;
    std::vector<OldBlock> oldBlocks;
    WildPokemonHeader changed = entry;
    for (int k = 0; k < WildCategory::Count; ++k) {
        if (!kinds[size_t(k)]) {
            changed.Pointers[size_t(k)] = 0;
            continue;
        }
        const int slotBytes = WildCategory::SlotBytes(k);
        const EncounterCategory old = WildTable::ReadCategory(s.Rom, entry, k);
        QByteArray laidSlots;
        uint32_t rateWord = 0;
        if (old.Present && old.Readable) {
            laidSlots = WildTable::SlotBytes(old);
            rateWord = old.RateWord;
            oldBlocks.push_back({old.Info, old.SlotList, slotBytes});
        } else {
            for (int i = 0; i < WildCategory::SlotCounts[size_t(k)]; ++i)
                laidSlots.append(QByteArray::fromHex("01010000"));
        }
        const RomOffset slotsAt = target + RomOffset(block.size());
        block.append(laidSlots);
        QByteArray info(WildCategory::InfoSize, '\0');
        PutWord(info, 0, rateWord);
        PutWord(info, 4, ToRomPointer(slotsAt));
        changed.Pointers[size_t(k)] = ToRomPointer(slotsAt + slotBytes);
        block.append(info);
    }
    if (!TableRelocation::WriteBlockChecked(s, target, block, owner))
        return false;

    if (hadEntry) {
        s.Rom.WriteBytes(mine.front().Offset, changed.ToBytes());
    } else {
        // The new end entry goes into the first reserved entry before the
        // old one is overwritten, so that the table always has an end.
        s.Rom.WriteBytes(at + WildPokemonHeader::Size, NewEndEntry());
        s.Rom.WriteBytes(at, changed.ToBytes());
        s.WildCount += 1;
        s.ReservedWildSlots -= 1;
    }
    GiveUpOldBlocks(s, oldBlocks, target, size);
    s.LastPlacedOffset = target;
    s.LastPlacedSize = size;
    return true;
}
