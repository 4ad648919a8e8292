#include "connections/Connections.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapLoading.h"
#include "maps/MapOpening.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "repoint/TypedNumber.h"
#include "undo/StepNames.h"
#include "rom/ByteFields.h"
#include "rom/Errors.h"
#include "rom/RomTransaction.h"

#include <algorithm>

// Any direction other than 1, 2 or 3 ends up at Right, so callers must pass 1 to 4; dive and
// surface have no array here.
std::array<int, 3>& ConnectionButtons::Side(int direction) {
    switch (direction) {
    case 1:
        return Below;
    case 2:
        return Above;
    case 3:
        return Left;
    default:
        return Right;
    }
}

int ConnectionButtons::SideCount(int direction) const {
    // The cast only lets the const method share Side's switch; nothing is changed through the
    // reference.
    auto& side = const_cast<ConnectionButtons*>(this)->Side(direction);
    return int(std::count_if(side.begin(), side.end(), [](int slot) { return slot != 0; }));
}

namespace Connections {

namespace {
using ByteFields::Put32;
using ByteFields::U32;
using MapTables::InFile;
constexpr int RecordSize = Connection::Size;

ConnectionList& List(Session& s) {
    return s.Connections;
}

// The at() call throws std::out_of_range for a bad index, so the setters below never write past
// the records.
Connection& Record(Session& s, int index) {
    return List(s).Records.at(size_t(index));
}

// After a save every view follows the list as the ROM now holds it.
void Reloaded(Session& s) {
    // Load clears ConnectionsChanged and refreshes StoredCount and ListOffset, so it has to run
    // even when no hook is installed.
    if (s.MapUi.ReloadConnections)
        s.MapUi.ReloadConnections();
    else
        Load(s);
}

// The views that follow the records while they are edited. Edits of one
// record's fields in a row are one step; adding and removing are their own.
void Edited(Session& s, int record = -1) {
    // Save returns at once while this flag is false, so a change to the records that bypasses
    // Edited may never reach the ROM.
    s.ConnectionsChanged = true;
    s.History.Edited(EditArea::Connections, StepNames::EditConnections(s),
                     record < 0 ? -1 : 0x50000000 + record);
    MapHooks::Call(s.MapUi.ConnectionsEdited);
}

// The result is never empty, since a failed parse throws; that is why the callers dereference it
// unchecked.
std::optional<int32_t> Number(const QString& text) {
    const std::optional<int32_t> n = ParseTypedNumber(text);
    if (!n)
        throw ConversionError(("'" + text + "' is not a valid integer value").toStdString());
    return n;
}

QByteArray RecordBytes(const Connection& c) {
    QByteArray b(RecordSize, '\0');
    Put32(b, 0, c.Direction);
    Put32(b, 4, uint32_t(c.Offset));
    b[8] = char(c.Bank);
    b[9] = char(c.Map);
    // Low byte first, the same order ReadList puts together: 0x1234 is stored as 34 12.
    b[10] = char(c.Zeros);
    b[11] = char(c.Zeros >> 8);
    return b;
}

// The cells along the shared edge that a side connection covers: its
// offset on, for the connected map's width (above, below) or height (left,
// right). Empty when that map's layout cannot be read.
std::pair<int64_t, int64_t> EdgeSpan(Session& s, const Connection& c) {
    const RomOffset header = MapHeaderScan::HeaderOf(s, c.Bank, c.Map);
    const uint32_t footer = header != 0 ? MapTables::QuietLong(s.Rom, header) : 0;
    if ((footer >> 24) != 0x08)
        return {c.Offset, c.Offset};
    const bool vertical = c.Direction == 3 || c.Direction == 4;
    const uint32_t length = MapTables::QuietLong(s.Rom, ToRomOffset(footer) + (vertical ? 4 : 0));
    return {c.Offset, int64_t(c.Offset) + std::min<uint32_t>(length, 0x10000)};
}

QString RecordName(const ConnectionList& c, int index) {
    const Connection& r = c.Records[size_t(index)];
    return QString::number(index + 1) + ": " + QString::number(r.Bank) + "." + QString::number(r.Map);
}

// The primary tileset a map's layout names (0 when it cannot be read).
RomOffset PrimaryTilesetOf(Session& s, RomOffset header) {
    const uint32_t footer = MapTables::QuietLong(s.Rom, header);
    // A top byte of 08 marks an address in the cartridge ROM; anything else cannot lead to a
    // layout, so its tileset field is not looked up.
    if ((footer >> 24) != 0x08)
        return 0;
    return ToRomOffset(MapTables::QuietLong(s.Rom, ToRomOffset(footer) + 16));
}
} // namespace

void InstallHooks(Session& s) {
    // The lambdas hold the session by reference, so it must outlive the hooks.
    s.MapUi.ReloadConnections = [&s] { Load(s); };
    s.Writers.Connections = [&s] { return Save(s); };
    s.History.TrackPart<std::vector<Connection>>(
        EditArea::Connections, [](Session& session) { return session.Connections.Records; },
        [](Session& session, const std::vector<Connection>& records) {
            // Undo and redo put the records back directly instead of going through Edited, so
            // restoring a step does not record another one. The window and the other views are
            // then told separately.
            session.Connections.Records = records;
            MapHooks::Call(session.MapUi.ShowConnections);
            MapHooks::Call(session.MapUi.ConnectionsEdited);
        });
}

// The header is filled as soon as its 8 bytes can be read, even if the result is false because of
// a bad count or list; records stay empty in every failing case.
bool ReadList(TRom& rom, RomOffset headerOffset, ConnectionHeader& header, std::vector<Connection>& records) {
    records.clear();
    header = ConnectionHeader{};
    if (!InFile(rom, headerOffset, ConnectionHeader::Size))
        return false;
    const QByteArray h = MapTables::QuietRead(rom, headerOffset, ConnectionHeader::Size);
    header.Count = U32(h, 0);
    const uint32_t list = U32(h, 4);
    header.List = ToRomOffset(list);
    // The game trusts the count; the editor does not take more than its
    // store from it, nor a list that does not lie in the file.
    if (header.Count == 0 || header.Count > uint32_t(ConnectionList::MaxRecords) || (list >> 24) != 0x08 ||
        !InFile(rom, header.List, int64_t(header.Count) * RecordSize))
        return false;
    const QByteArray b = MapTables::QuietRead(rom, header.List, int(header.Count) * RecordSize);
    for (uint32_t i = 0; i < header.Count; ++i) {
        const int at = int(i) * RecordSize;
        // The bytes go through uint8_t because a plain char may be signed, and 0xFF would then
        // spread its sign bits over the upper half of Zeros. The offset is turned back into a
        // signed number, since a neighbour may start before the map's corner.
        records.push_back({U32(b, at), int32_t(U32(b, at + 4)), uint8_t(b[at + 8]), uint8_t(b[at + 9]),
                           uint16_t(uint8_t(b[at + 10]) | (uint8_t(b[at + 11]) << 8))});
    }
    return true;
}

void Load(Session& s) {
    ConnectionList& c = List(s);
    // Everything is reset first, so a map without connections, or one from outside the ROM, leaves
    // an empty list that is not marked as damaged. Unsaved edits are dropped along with the flag.
    c = ConnectionList{};
    s.ConnectionsChanged = false;
    c.InRom = s.LoadedMap.HeaderOffset != 0 && !s.MapFileMode;
    const RomOffset header = s.LoadedMap.StoredHeader.Connections;
    if (!c.InRom || header == 0)
        return;
    ConnectionHeader h;
    c.HeaderOffset = header;
    c.Damaged = !ReadList(s.Rom, header, h, c.Records);
    if (c.Damaged) {
        c.Records.clear();
        return;
    }
    c.StoredCount = h.Count;
    c.ListOffset = h.List;
}

int Add(Session& s) {
    ConnectionList& c = List(s);
    if (!c.InRom || c.Damaged || c.Count() >= ConnectionList::MaxRecords)
        return -1;
    // The new record has direction 0, which Buttons ignores, so it gets no side button until a
    // direction is chosen.
    c.Records.push_back(Connection{});
    Edited(s);
    return c.Count() - 1;
}

// An index out of range is ignored here, whereas the setters throw. Records behind the removed one
// move down by one, so indices held elsewhere no longer fit.
void Remove(Session& s, int index) {
    ConnectionList& c = List(s);
    if (index < 0 || index >= c.Count())
        return;
    c.Records.erase(c.Records.begin() + index);
    Edited(s);
}

void SetDirection(Session& s, int index, int direction) {
    Record(s, index).Direction = uint32_t(direction);
    Edited(s, index);
}

void SetOffset(Session& s, int index, const QString& text) {
    const QString t = text.trimmed();
    // A lone minus is the start of a negative number still being typed, so it must not raise the
    // conversion error.
    if (t.isEmpty() || t == "-")
        return;
    // Number throws before the assignment, so a bad text leaves the record and the flag untouched.
    Record(s, index).Offset = *Number(t);
    Edited(s, index);
}

void SetBank(Session& s, int index, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    // Only the low byte is kept: 300 becomes 44.
    Record(s, index).Bank = uint8_t(*Number(text));
    Edited(s, index);
}

void SetMap(Session& s, int index, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    Record(s, index).Map = uint8_t(*Number(text));
    Edited(s, index);
}

void Move(Session& s, int index, int delta) {
    ConnectionList& c = List(s);
    const int to = index + delta;
    if (index < 0 || index >= c.Count() || to < 0 || to >= c.Count() || delta == 0)
        return;
    std::swap(c.Records[size_t(index)], c.Records[size_t(to)]);
    Edited(s);
}

std::vector<int> Overlapping(Session& s, int index) {
    const ConnectionList& c = List(s);
    std::vector<int> others;
    if (index < 0 || index >= c.Count())
        return others;
    const Connection& r = c.Records[size_t(index)];
    const std::pair<int64_t, int64_t> span = EdgeSpan(s, r);
    for (int i = 0; i < c.Count(); ++i) {
        const Connection& o = c.Records[size_t(i)];
        if (i == index || o.Direction != r.Direction || r.Direction < 1 || r.Direction > 6)
            continue;
        // Diving and surfacing lead to one map each: a second one is never taken.
        if (r.Direction >= 5) {
            others.push_back(i);
            continue;
        }
        const std::pair<int64_t, int64_t> other = EdgeSpan(s, o);
        if (span.first < other.second && other.first < span.second)
            others.push_back(i);
    }
    return others;
}

void SetZeros(Session& s, int index, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    Record(s, index).Zeros = uint16_t(*Number(text));
    Edited(s, index);
}

QStringList Warnings(Session& s) {
    QStringList lines;
    const ConnectionList& c = List(s);
    const RomOffset ownPrimary = s.LoadedMap.EditedFooter.PrimaryTileset;
    for (int i = 0; i < c.Count(); ++i) {
        const Connection& r = c.Records[size_t(i)];
        const QString where =
            QString::number(i + 1) + ": " + QString::number(r.Bank) + "." + QString::number(r.Map);
        const RomOffset header = MapHeaderScan::HeaderOf(s, r.Bank, r.Map);
        if (header == 0)
            lines << where + " " + s.Texts("AnbindungsForm", "13673", "Diese Map existiert nicht!");
        else if (r.Direction >= 1 && r.Direction <= 4 && PrimaryTilesetOf(s, header) != ownPrimary)
            lines << where + " " +
                         s.Texts("AnbindungsForm", "13674",
                                 "hat ein anderes erstes Tileset: das Spiel zeichnet sie mit dem Tileset "
                                 "dieser Map.");
        if ((r.Direction == 5 || r.Direction == 6) && s.Rom.Family == GameFamily::FRLG)
            lines << where + " " +
                         s.Texts("AnbindungsForm", "13675",
                                 "Abtauchen und Auftauchen gibt es in diesem Spiel nicht.");
        for (int other : Overlapping(s, i))
            if (other < i)
                lines << OverlapText(s, i, other);
    }
    return lines;
}

QString OverlapText(Session& s, int index, int other) {
    const ConnectionList& c = List(s);
    const int first = std::min(index, other);
    return RecordName(c, index) + " " +
           s.Texts("AnbindungsForm", "13677", "überschneidet sich in derselben Richtung mit") + " " +
           RecordName(c, other) + ": " +
           s.Texts("AnbindungsForm", "13678", "das Spiel nimmt dort die erste der Liste,") + " " +
           RecordName(c, first) + ".";
}

bool Save(Session& s, QObject* owner) {
    RomTransaction action(s.Rom);
    if (!s.ConnectionsChanged)
        return true;
    ConnectionList& c = List(s);
    TRom& rom = s.Rom;
    // Nothing can be written for a map outside the ROM, and a list read
    // from a damaged count is never freed by that count.
    if (!c.InRom || c.Damaged) {
        s.ConnectionsChanged = false;
        return true;
    }
    const int n = c.Count();
    const bool hadHeader = c.HeaderOffset != 0;
    // In place only where the header lies right behind its list, as the
    // games lay them out; anything else is written anew.
    const bool headerBehindList =
        hadHeader && c.HeaderOffset == c.ListOffset + int(c.StoredCount) * RecordSize;
    ConnectionHeader inRom;
    std::vector<Connection> stored;
    if (hadHeader && ReadList(rom, c.HeaderOffset, inRom, stored) && stored == c.Records) {
        s.ConnectionsChanged = false;
        return true; // what the ROM holds already, wherever it lies
    }
    if (!hadHeader && n == 0) {
        s.ConnectionsChanged = false;
        return true;
    }
    const QStringList warnings = Warnings(s);
    if (!warnings.isEmpty())
        s.Msg.ShowInfo(warnings.join("\n"), owner);
    // A list that another map reads too stays as it is for that map: the
    // edited one gets a place of its own and the shared one is not freed.
    const bool shared =
        hadHeader && MapHeaderScan::SharedWithAnotherMap(s, s.LoadedMap.HeaderOffset, 12, c.HeaderOffset);
    const bool newPlace = n > int(c.StoredCount) || !headerBehindList || shared;
    RomOffset list = c.ListOffset;
    if (n > 0 && newPlace) {
        RomOffset chosen = -1;
        const QString cancel = s.Texts("AnbindungsForm", "13671", "Anbindung hinzufügen abgebrochen!");
        if (!AskForOffset(s, n * RecordSize + ConnectionHeader::Size, chosen,
                          s.Texts("AnbindungsForm", "13670", "Neuer AnbindungsOffset"), cancel, owner))
            return false;
        // The game reads the header with 32-bit loads.
        if (chosen % 4 != 0) {
            s.Msg.ShowError(s.Texts("AnbindungsForm", "13672", "Der neue Offset muss durch 4 teilbar sein.") +
                                "\n" + cancel,
                            owner);
            return false;
        }
        list = chosen;
    }
    if (hadHeader && !shared) {
        rom.FillBlock(c.ListOffset, rom.FreeSpaceByte, int(c.StoredCount) * RecordSize);
        rom.FillBlock(c.HeaderOffset, rom.FreeSpaceByte, ConnectionHeader::Size);
    }
    if (n == 0) {
        if (hadHeader)
            Maps::SetHeaderPointer(s, 3, 0);
        Reloaded(s);
        return true;
    }
    QByteArray bytes;
    for (const Connection& r : c.Records)
        bytes += RecordBytes(r);
    QByteArray header(ConnectionHeader::Size, '\0');
    Put32(header, 0, uint32_t(n));
    Put32(header, 4, ToRomPointer(list));
    rom.WriteBytes(list, bytes + header);
    const RomOffset headerOffset = list + n * RecordSize;
    if (headerOffset != s.LoadedMap.StoredHeader.Connections)
        Maps::SetHeaderPointer(s, 3, headerOffset);
    Reloaded(s);
    return true;
}

ConnectionButtons Buttons(const std::vector<Connection>& records) {
    ConnectionButtons b;
    std::array<std::vector<int>, 5> sides; // by direction 1 .. 4
    for (int i = 0; i < int(records.size()); ++i) {
        const uint32_t d = records[size_t(i)].Direction;
        // Only the first three records of a side take part, in list order; a fourth gets no button
        // even if its offset is the smallest. For dive and surface the last record wins.
        if (d >= 1 && d <= 4 && sides[d].size() < 3)
            sides[d].push_back(i);
        else if (d == 5)
            b.Dive = i + 1;
        else if (d == 6)
            b.Surface = i + 1;
    }
    for (int d = 1; d <= 4; ++d) {
        // Records 1, 2 and 3 below the map with offsets 10, -5 and 0 fill the slots as 2, 3, 1.
        // Equal offsets keep their list order.
        std::stable_sort(sides[size_t(d)].begin(), sides[size_t(d)].end(),
                         [&](int x, int y) { return records[size_t(x)].Offset < records[size_t(y)].Offset; });
        for (size_t k = 0; k < sides[size_t(d)].size(); ++k)
            b.Side(d)[k] = sides[size_t(d)][k] + 1;
    }
    return b;
}

std::pair<int, int> SideButtonSpan(int count, int number) {
    if (count <= 1)
        return {25, 180};
    if (count == 2)
        return {25 + 90 * number, 90};
    // With three buttons, number 2 starts at 25 + 120 = 145 and ends at 205, the same end a single
    // button has.
    return {25 + 60 * number, 60};
}

QString JumpText(Session& s, int direction) {
    switch (direction) {
    case 1:
        return s.Texts("AnbindungsForm", "13600", "Unterhalb von");
    case 2:
        return s.Texts("AnbindungsForm", "13601", "Oberhalb von");
    case 3:
        return s.Texts("AnbindungsForm", "13602", "Links von");
    case 4:
        return s.Texts("AnbindungsForm", "13603", "Rechts von");
    case 5:
        return s.Texts("AnbindungsForm", "13604", "Abgetaucht bei");
    default:
        return s.Texts("AnbindungsForm", "13605", "Aufgetaucht bei");
    }
}

void OpenConnectedMap(Session& s, int record, const QString& text, QObject* owner) {
    const ConnectionList& c = List(s);
    if (record < 0 || record >= c.Count())
        return;
    // A copy, not a reference: saving at the prompt below can reload the list and replace the
    // vector.
    const Connection r = c.Records[size_t(record)];
    if (!Maps::MapExists(s, r.Bank, r.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"), owner);
        return;
    }
    // Comes before any session field is changed, so a refusal leaves the current map as it was.
    if (!SavePrompts::AskSaveMap(s, owner, false))
        return;
    const QString old = s.CurrentMapRef;
    const QString ref = QString::number(r.Bank) + "." + QString::number(r.Map);
    s.PreviousMapRef = old;
    s.CurrentMapRef = ref;
    MapListTree& tree = s.MapList;
    const int node = tree.FindMapNode("(" + ref + ")");
    if (node >= 0) {
        tree.OpenMapNode = node;
        MapHooks::Call(s.MapUi.SelectListNode, node);
        s.CurrentMapTitle = tree.Node(node).Text;
        Maps::OpenMap1Click(s, Maps::OpenSender::MapList);
    } else {
        // With "Unterhalb von" as text, going from 3.0 to 3.19 gives "Unterhalb von 3.0 (3.19)".
        s.CurrentMapTitle = text + " " + old + " (" + ref + ")";
        Maps::OpenMap1Click(s, Maps::OpenSender::MainWindow);
    }
}

} // namespace Connections
