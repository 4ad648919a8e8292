#include "maps/MapNameRename.h"

#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapNames.h"
#include "maps/MapTables.h"
#include "repoint/FreeSpace.h"
#include "rom/RomTransaction.h"

#include <algorithm>

namespace MapNameRename {

namespace {
RomOffset NameOffset(Session& s, int index) {
    const RomOffset entry = MapNames::NameEntryOffset(s, index);
    if (entry == 0 || !MapTables::IsPointerAt(s.Rom, entry))
        return 0;
    return ToRomOffset(MapTables::QuietLong(s.Rom, entry));
}

QString MapList(const std::vector<MapHeaderScan::Place>& maps) {
    QStringList refs;
    for (const MapHeaderScan::Place& p : maps)
        refs << QString::number(p.Bank) + "." + QString::number(p.Map);
    return refs.join(", ");
}

QString NameList(Session& s, const std::vector<int>& indexes) {
    QStringList names;
    // The number shown is the game's own, in hex: in FRLG index 3 is listed as 5B, because 0x58 is
    // added.
    for (int i : indexes)
        names << QString::number(i + MapNames::FirstNameNumber(s), 16).toUpper().rightJustified(2, '0') +
                     " " + (i < s.MapNameList.size() ? s.MapNameList[i] : QString());
    return names.join(", ");
}
} // namespace

int StoredNameLength(Session& s, int index) {
    const RomOffset name = NameOffset(s, index);
    if (name == 0 || name >= s.Rom.FileSize)
        return -1;
    const QByteArray bytes = MapTables::QuietRead(s.Rom, name, MapNames::MaxNameBytes);
    // Limits the search to bytes inside the file: for a name starting 10 bytes before the end,
    // only 10 of the 40 are searched for 0xFF. The 0xFF is not counted in the length.
    const int available = int(std::min<int64_t>(bytes.size(), int64_t(s.Rom.FileSize) - name));
    const int end = int(bytes.left(available).indexOf(char(0xFF)));
    return end;
}

bool RenameMapName(Session& s, int index, const QByteArray& newName, QObject* owner) {
    RomTransaction action(s.Rom);
    TRom& rom = s.Rom;
    const RomOffset old = NameOffset(s, index);
    if (old == 0 || index < 0 || index >= s.MapNameList.size()) {
        s.Msg.ShowError(
            s.Texts("Header", "9022",
                    "Der Name kann nicht geändert werden: sein Eintrag in der Namenstabelle zeigt "
                    "auf keinen Namen."),
            owner);
        return false;
    }
    const int oldLen = StoredNameLength(s, index);
    const int newLen = int(newName.size());

    // The name is the game's, not the map's: every map that names this
    // number shows the new name too, so they are asked about first.
    const std::vector<MapHeaderScan::Place> maps =
        MapHeaderScan::OtherMapsWithName(s, s.LoadedMap.HeaderOffset, index + MapNames::FirstNameNumber(s));
    if (!maps.empty() &&
        !s.Msg.AskYesNo(s.Texts("Header", "9025", "Diesen Namen zeigen auch diese Maps:") + " " +
                            MapList(maps) + "\n" +
                            s.Texts("Header", "9026",
                                    "Ja: der Name ändert sich für alle diese Maps. Nein: nichts wird "
                                    "geändert (eine Map bekommt einen eigenen Namen, indem sie oben eine "
                                    "andere Namensnummer wählt)."),
                        owner))
        return false;

    std::vector<int> entries = {index};
    const std::vector<int> others = MapHeaderScan::OtherNamesPointingTo(s, index, old);
    bool ownCopy = false;
    if (!others.empty()) {
        const Messages::Answer answer = s.Msg.AskYesNoCancel(
            s.Texts("Header", "9023", "Dieser Name wird auch benutzt von:") + " " + NameList(s, others) +
                "\n" +
                s.Texts("Header", "9024",
                        "Ja: alle diese Namen ändern. Nein: nur dieser Name bekommt einen eigenen Platz."),
            owner);
        if (answer == Messages::Answer::Cancel)
            return false;
        ownCopy = answer == Messages::Answer::No;
        if (!ownCopy)
            entries.insert(entries.end(), others.begin(), others.end());
    }

    // The old bytes may only be reused or freed when they end where they
    // were measured and nobody else keeps using them.
    const bool oldIsOurs = oldLen >= 0 && !ownCopy;
    RomOffset target = old;
    if (!oldIsOurs || newLen > oldLen) {
        if (!AskForOffset(s, newLen + 2, target, s.Texts("Header", "9020", "Name"),
                          s.Texts("Header", "9021", "Name ändern abgebrochen!"), owner))
            return false;
    }
    if (oldIsOurs)
        rom.FillBlock(old, rom.FreeSpaceByte, oldLen);
    QByteArray bytes = newName + char(0xFF);
    if (target != old)
        bytes += char(0x00);
    rom.WriteBytes(target, bytes);
    for (int i : entries) {
        if (target != old)
            rom.WritePointer(MapNames::NameEntryOffset(s, i), target);
        s.MapNameList[i] = MapNames::MapNameText(s, i);
    }
    return true;
}

} // namespace MapNameRename
