#include "exchange/MapInsertion.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "events/EventTables.h"
#include "exchange/HeaderSource.h"
#include "exchange/InsertedBlock.h"
#include "exchange/MapFileFit.h"
#include "maps/MapCell.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLayout.h"
#include "maps/MapListBuilder.h"
#include "maps/MapLoading.h"
#include "maps/MapOpening.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "repoint/TableRelocation.h"
#include "rom/RomTransaction.h"

#include <functional>
#include <vector>

#include <algorithm>

namespace MapInsertion {

namespace {
constexpr const char* Section = "MapEinfuegenForm";

std::array<int, 4> EventCounts(const Session& s) {
    const EventHeader& h = s.LoadedMap.Events.WorkingEventHeader;
    return {h.Counts[0], h.Counts[1], h.Counts[2], h.Counts[3]};
}

int BorderBytesOf(const Session& s) {
    const LoadedMap& m = s.LoadedMap;
    return s.Rom.Family == GameFamily::FRLG ? m.EditedFooter.BorderByteCount() : 8;
}

InsertedBlock LayFor(const Session& s, bool withHeader) {
    const LoadedMap& m = s.LoadedMap;
    return InsertedBlock::Lay(withHeader, BorderBytesOf(s), m.CellCount() * 2,
                              MapFooter::SizeFor(s.Rom.Family), EventCounts(s));
}

void Put(QByteArray& block, int at, const QByteArray& bytes) {
    block.replace(at, bytes.size(), bytes);
}

QByteArray CellBytes(const std::vector<uint16_t>& cells) {
    QByteArray bytes;
    bytes.reserve(int(cells.size()) * 2);
    for (uint16_t c : cells)
        bytes.append(char(c)).append(char(c >> 8));
    return bytes;
}

// Border, cells, layout record and events of the open map as they lie in
// the block starting at start; header receives the block's pointers.
QByteArray BlockBytes(Session& s, const InsertedBlock& b, RomOffset start, MapHeader& header,
                      MapFooter& footer) {
    const LoadedMap& m = s.LoadedMap;
    const GameFamily family = s.Rom.Family;
    QByteArray block(b.Size, '\0');

    const int borderCells = BorderBytesOf(s) / 2;
    std::vector<uint16_t> border(size_t(borderCells), 0);
    std::copy_n(m.BorderCells.begin(), std::min(borderCells, int(LoadedMap::MaxBorderCells)), border.begin());
    Put(block, b.Border, CellBytes(border));
    std::vector<uint16_t> cells(size_t(m.CellCount()));
    for (int i = 0; i < m.CellCount(); ++i)
        cells[size_t(i)] = m.Cell(i);
    Put(block, b.Cells, CellBytes(cells));

    footer = m.EditedFooter;
    footer.Width = m.MapWidth;
    footer.Height = m.MapHeight;
    footer.Border = b.At(start, b.Border);
    footer.MapData = b.At(start, b.Cells);
    if (family != GameFamily::FRLG)
        footer.BorderWidth = footer.BorderHeight = 2;
    Put(block, b.Footer, footer.ToBytes(family));

    const MapEvents& e = m.Events;
    EventHeader events;
    for (int t = 0; t < 4; ++t) {
        const int count = e.WorkingEventHeader.Counts[size_t(t)];
        events.Counts[size_t(t)] = uint8_t(count);
        events.Tables[size_t(t)] = b.At(start, b.Tables[size_t(t)]);
        Put(block, b.Tables[size_t(t)], Events::TableBytes(e, t, count));
    }
    Put(block, b.EventHeader, events.ToBytes());

    header.Footer = b.At(start, b.Footer);
    header.Events = b.At(start, b.EventHeader);
    if (b.Header >= 0)
        Put(block, b.Header, header.ToBytes());
    return block;
}

// A footer-table entry for a new layout: the table's first reserved entry,
// measured again when the counters say there is none. 0 when there is none.
int TakeFooterEntry(Session& s) {
    if (s.ReservedFooterSlots <= 0)
        MapTables::CountFooterTable(s);
    if (s.ReservedFooterSlots <= 0 || MapTables::FooterTableStart(s) == 0)
        return 0;
    return s.FooterCount + 1;
}

void CountFooterEntryTaken(Session& s) {
    ++s.FooterCount;
    --s.ReservedFooterSlots;
}

// The map is in the ROM now: open it as a ROM map and say so, and where
// the header values of a map file came from.
void Finish(Session& s, int bank, int map, QObject* owner) {
    const QString headerFrom = s.MapFileMode ? s.MapFile.HeaderSource : QString();
    s.MapChanged = s.FooterChanged = s.HeaderChanged = s.EventsChanged = s.MapScriptsChanged = false;
    s.ConnectionsChanged = s.WildPokemonChanged = false;
    s.MapFileMode = false;
    s.History.Barrier();
    const QString ref = QString::number(bank) + "." + QString::number(map);
    QString text = s.Texts(Section, "54", "Die Map wurde erfolgreich als Map") + " " + ref + " " +
                   s.Texts(Section, "55", "eingetragen!");
    if (!headerFrom.isEmpty())
        text += "\n" +
                s.Texts(Section, "74", "Musik, Wetter, Typ, Name, Flags und Kampftyp stammen von Map") + " " +
                HeaderSource::Describe(s, headerFrom) + ".";
    s.Msg.ShowInfo(text, owner);
    MapListBuilder::BuildMapList(s);
    MapHooks::Call(s.MapUi.ListRebuilt);
    s.PreviousMapRef = s.CurrentMapRef;
    const int node = s.MapList.FindMapNode("(" + ref + ")");
    if (node >= 0) {
        Maps::OpenMap(s, ref);
        return;
    }
    QString title = s.CurrentMapTitle;
    const int bracket = title.lastIndexOf(" (");
    if (bracket >= 0)
        title = title.left(bracket);
    s.CurrentMapTitle = title + " (" + ref + ")";
    s.CurrentMapRef = ref;
    s.MapList.OpenMapNode = -1;
    MapHooks::Call(s.MapUi.SelectListNode, -1);
    Maps::LoadOpenMap(s);
}

// The open map must be one the game can hold and that can be written whole;
// a map file one made for this game.
bool CheckSource(Session& s, QObject* owner) {
    const LoadedMap& m = s.LoadedMap;
    if (!m.CellsRead || m.PrimaryTilesetNumber < 0 || m.SecondaryTilesetNumber < 0) {
        s.Msg.ShowError(s.Texts(Section, "61",
                                "Diese Map kann nicht eingefügt werden: sie hat keine lesbaren "
                                "Blöcke oder Tilesets."),
                        owner);
        return false;
    }
    if (s.MapFileMode) {
        const QStringList problems = MapFileFit::Problems(s);
        if (!problems.isEmpty()) {
            s.Msg.ShowError(s.Texts(Section, "63",
                                    "Diese Map passt nicht zu diesem Spiel (sie ist wohl für ein anderes "
                                    "gemacht) und wird nicht eingefügt:") +
                                "\n" + problems.join("\n"),
                            owner);
            return false;
        }
    }
    return Maps::CheckMapSize(s, m.MapWidth, m.MapHeight, owner);
}
} // namespace

bool TakeHeaderFrom(Session& s, const QString& ref, QObject* owner) {
    MapHeader source;
    if (!HeaderSource::ReadHeader(s, ref, source)) {
        s.Msg.ShowError(s.Texts(Section, "75", "Von dieser Map können keine Header-Werte genommen werden:") +
                            " " + ref,
                        owner);
        return false;
    }
    HeaderSource::TakeValues(s.LoadedMap.EditedHeader, source);
    s.MapFile.HeaderSource = ref;
    return true;
}

int BlockSize(Session& s, bool withHeader) {
    return LayFor(s, withHeader).Size;
}

bool CheckTargetNumbers(Session& s, int bank, int number, QObject* owner) {
    if (bank > MaxBankNumber) {
        s.Msg.ShowError(s.Texts(Section, "58", "Bänke über Nummer 127 kann das Spiel nicht erreichen."),
                        owner);
        return false;
    }
    if (number > MaxMapNumber) {
        s.Msg.ShowError(s.Texts(Section, "57",
                                "Maps über Nummer 126 kann das Spiel nicht erreichen (127 steht "
                                "für einen dynamischen Warp): diese Bank ist voll."),
                        owner);
        return false;
    }
    return true;
}

namespace {
// Room an insertion makes at the start of its block before the map goes
// behind it: a moved table, a new bank's list.
struct RoomStep {
    int64_t Bytes = 0;
    std::function<bool(RomOffset)> Make; // false: refused (the user has been told)
};

// The footer table moves with ten reserved entries when none is left.
void AddFooterRoom(Session& s, std::vector<RoomStep>& steps, QObject* owner) {
    if (s.ReservedFooterSlots <= 0)
        MapTables::CountFooterTable(s);
    if (s.ReservedFooterSlots > 0)
        return;
    const int64_t reserve = 10;
    steps.push_back({TableRelocation::FooterTableSize(s, reserve), [&s, owner, reserve](RomOffset at) {
                         return TableRelocation::MoveFooterTable(s, at, reserve, owner);
                     }});
}

// Asks once for a block holding the room to make and the map behind it, so
// that nothing is written before every place is known; then makes the room
// and inserts the map into the first reserved entry of bank (bank() is
// asked after the room was made: a new bank has its number only then).
bool InsertWithRoom(Session& s, const std::function<int()>& bank, std::vector<RoomStep> steps,
                    const QString& caption, QObject* owner) {
    AddFooterRoom(s, steps, owner);
    const InsertedBlock layout = LayFor(s, true);
    int64_t room = 0;
    for (const RoomStep& step : steps)
        room += step.Bytes;
    RomOffset start = -1;
    if (!TableRelocation::AskForTablePlace(s, room + layout.Size, start, caption,
                                           s.Texts(Section, "50", "Map einfügen abgebrochen!"), owner))
        return false;
    RomOffset at = start;
    for (const RoomStep& step : steps) {
        if (!step.Make(at))
            return false;
        at += RomOffset(step.Bytes);
    }
    const int b = bank();
    const int number = s.MapCount[size_t(b)];
    const RomOffset list = s.MapListOffset[size_t(b)];
    const int footerIndex = TakeFooterEntry(s);
    if (footerIndex == 0 || list == 0 || s.ReservedMapSlots[size_t(b)] <= 0) {
        s.Msg.ShowInfo(s.Texts(Section, "50", "Map einfügen abgebrochen!"), owner);
        return false;
    }
    // A copy of a map of the ROM must not share the original's map scripts
    // or connections: a later edit of either would change both. The game
    // takes a null pointer for both as "none".
    MapHeader header = s.LoadedMap.EditedHeader;
    if (header.MapScripts != 0 || header.Connections != 0)
        s.Msg.ShowInfo(s.Texts(Section, "59",
                               "Die eingefügte Map bekommt keine MapScripts und keine Anbindungen "
                               "(beide Pointer 0), damit sie sie nicht mit dem Original teilt."),
                       owner);
    header.MapScripts = header.Connections = 0;
    header.FooterIndex = uint16_t(footerIndex);
    MapFooter footer;
    const QByteArray block = BlockBytes(s, layout, at, header, footer);

    // Everything first, then the table entry, then the one pointer that
    // makes the map reachable.
    s.Rom.WriteBytes(at, block);
    CountFooterEntryTaken(s);
    Maps::WriteFooterTableEntry(s, footerIndex, header.Footer);
    s.Rom.WritePointer(list + 4 * number, at);
    ++s.MapCount[size_t(b)];
    --s.ReservedMapSlots[size_t(b)];
    Finish(s, b, number, owner);
    return true;
}
} // namespace

bool InsertIntoReserve(Session& s, int bank, QObject* owner) {
    RomTransaction action(s.Rom);
    if (bank < 0 || bank >= s.BankCount || !CheckSource(s, owner))
        return false;
    if (!CheckTargetNumbers(s, bank, s.MapCount[size_t(bank)], owner))
        return false;
    if (s.ReservedMapSlots[size_t(bank)] <= 0) {
        s.Msg.ShowError(s.Texts(Section, "60", "Diese Bank hat keinen reservierten Platz für eine Map."),
                        owner);
        return false;
    }
    return InsertWithRoom(
        s, [bank] { return bank; }, {}, s.Texts(Section, "52", "Neuer Offset für MapHeader & Map & Events"),
        owner);
}

bool CreateAndInsert(Session& s, int bank, int count, QObject* owner) {
    RomTransaction action(s.Rom);
    using namespace TableRelocation;
    if (!CheckSource(s, owner))
        return false;
    std::vector<RoomStep> steps;
    QString caption;
    if (bank >= s.BankCount) {
        // A new bank: its list, and the bank table first when it has no room.
        if (!CheckTargetNumbers(s, s.BankCount, 0, owner))
            return false;
        caption = s.Texts("HeaderVerschieben", "13740", "MapBank");
        if (s.ReservedBankSlots <= 0) {
            caption = s.Texts("HeaderVerschieben", "13700", "MapBankHeader") + " & " + caption;
            steps.push_back(
                {BankTableSize(s, 1), [&s, owner](RomOffset at) { return MoveBankTable(s, at, 1, owner); }});
        }
        steps.push_back({CreateBankSize(s, count, 1) - (s.ReservedBankSlots > 0 ? 0 : BankTableSize(s, 1)),
                         [&s, owner, count](RomOffset at) { return CreateBank(s, at, count, owner); }});
        bank = s.BankCount; // the number the new bank gets
    } else {
        if (!CheckTargetNumbers(s, bank, s.MapCount[size_t(bank)], owner) ||
            count > MaxReserve(s, Table::MapList, bank)) {
            if (count > MaxReserve(s, Table::MapList, bank))
                CheckTargetNumbers(s, bank, s.MapCount[size_t(bank)] + count, owner);
            return false;
        }
        caption = s.Texts("HeaderVerschieben", "13710", "MapBank");
        steps.push_back({MapListSize(s, bank, count), [&s, owner, bank, count](RomOffset at) {
                             return MoveMapList(s, bank, at, count, owner);
                         }});
    }
    if (count <= 0)
        return false;
    return InsertWithRoom(
        s, [bank] { return bank; }, std::move(steps), caption, owner);
}

bool ReplaceMap(Session& s, int bank, int map, QObject* owner) {
    RomTransaction action(s.Rom);
    if (!Maps::MapExists(s, bank, map) || !CheckSource(s, owner))
        return false;
    TRom& rom = s.Rom;
    const GameFamily family = rom.Family;
    const RomOffset target = rom.ReadPointer(s.MapListOffset[size_t(bank)] + 4 * map);
    if (target == 0)
        return false;
    const QByteArray oldHeaderBytes = rom.ReadBytes(target, MapHeader::Size);
    const MapHeader old = MapHeader::FromBytes(oldHeaderBytes);
    const int footerSize = MapFooter::SizeFor(family);

    // A map of the ROM brings its own header values; a map file those of the
    // map chosen for them, or else the replaced map's own stay.
    MapHeader header = s.MapFileMode ? old : s.LoadedMap.EditedHeader;
    if (s.MapFileMode && !s.MapFile.HeaderSource.isEmpty())
        HeaderSource::TakeValues(header, s.LoadedMap.EditedHeader);
    header.MapScripts = old.MapScripts;
    header.Connections = old.Connections;
    header.FooterIndex = old.FooterIndex;
    // A layout another map uses too keeps its table entry: the replaced map
    // gets an entry of its own, as an inserted one does.
    const bool entryShared = !MapHeaderScan::OtherMapsWithFooterIndex(s, target, old.FooterIndex).empty();
    const bool ownEntry = entryShared || old.FooterIndex == 0;
    std::vector<RoomStep> steps;
    if (ownEntry)
        AddFooterRoom(s, steps, owner);
    int64_t room = 0;
    for (const RoomStep& step : steps)
        room += step.Bytes;

    const InsertedBlock layout = LayFor(s, false);
    RomOffset start = -1;
    if (!TableRelocation::AskForTablePlace(s, room + layout.Size, start,
                                           s.Texts(Section, "53", "Map & Events"),
                                           s.Texts(Section, "50", "Map einfügen abgebrochen!"), owner))
        return false;
    for (const RoomStep& step : steps) {
        if (!step.Make(start))
            return false;
        start += RomOffset(step.Bytes);
    }
    int newEntry = 0;
    if (ownEntry) {
        newEntry = TakeFooterEntry(s);
        if (newEntry == 0) {
            s.Msg.ShowInfo(s.Texts(Section, "50", "Map einfügen abgebrochen!"), owner);
            return false;
        }
        header.FooterIndex = uint16_t(newEntry);
    }
    MapFooter footer;
    const QByteArray block = BlockBytes(s, layout, start, header, footer);
    rom.WriteBytes(start, block);
    if (newEntry != 0)
        CountFooterEntryTaken(s);
    Maps::WriteFooterTableEntry(s, header.FooterIndex, header.Footer);
    rom.WriteBytes(target, HeaderBytesForWrite(header, old, oldHeaderBytes));

    // Only now, with the map whole in its new place, is what it alone used
    // given back.
    const bool layoutShared = entryShared || MapHeaderScan::SharedWithAnotherMap(s, target, 0, old.Footer);
    if (!layoutShared && old.Footer != 0) {
        const QByteArray oldFooterBytes = rom.ReadBytes(old.Footer, footerSize);
        if (MapFooter::IsValid(oldFooterBytes)) {
            const MapFooter f = MapFooter::FromBytes(oldFooterBytes, family);
            const int64_t cells = int64_t(f.Width) * f.Height * 2;
            if (f.Border != 0)
                rom.FillBlock(f.Border, rom.FreeSpaceByte,
                              family == GameFamily::FRLG ? f.BorderByteCount() : 8);
            if (f.MapData != 0 && cells <= 0x100000)
                rom.FillBlock(f.MapData, rom.FreeSpaceByte, int(cells));
            rom.FillBlock(old.Footer, rom.FreeSpaceByte, footerSize);
        }
    }
    const bool eventsUsable = old.Events != 0 && old.Events != 0xFFFFFF;
    if (eventsUsable && !MapHeaderScan::SharedWithAnotherMap(s, target, 4, old.Events)) {
        const EventHeader e = EventHeader::FromBytes(rom.ReadBytes(old.Events, EventHeader::Size));
        const std::vector<RomOffset> others = MapHeaderScan::EventTablesOfOtherMaps(s, target, old.Events);
        for (int t = 0; t < 4; ++t) {
            const RomOffset table = e.Tables[size_t(t)];
            const int bytes = e.Counts[size_t(t)] * MapEvents::RecordSizes[size_t(t)];
            if (table != 0 && bytes > 0 && std::find(others.begin(), others.end(), table) == others.end())
                rom.FillBlock(table, rom.FreeSpaceByte, bytes);
        }
        rom.FillBlock(old.Events, rom.FreeSpaceByte, EventHeader::Size);
    }
    Finish(s, bank, map, owner);
    return true;
}

} // namespace MapInsertion
