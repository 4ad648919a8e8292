/*
 * Finds map names through the ROM's name table and decodes them into the session's MapNameList,
 * where an unreadable entry becomes an empty text so that list positions stay equal to name
 * indexes.
 */
#include "maps/MapNames.h"

#include "app/Session.h"
#include "maps/MapTables.h"

namespace MapNames {

int FirstNameNumber(Session& s) {
    return s.Rom.Family == GameFamily::FRLG ? 0x58 : 0;
}

RomOffset NameEntryOffset(Session& s, int index) {
    const RomOffset table = s.Tables.NamenHeader;
    if (table == 0 || index < 0)
        return 0;
    // Index 2 gives table + 8 in FRLG and table + 20 in the other games.
    return s.Rom.Family == GameFamily::FRLG ? table + 4 * index : table + 8 * index + 4;
}

QString MapNameText(Session& s, int index) {
    const RomOffset entry = NameEntryOffset(s, index);
    if (entry == 0)
        return {};
    TRom& rom = s.Rom;
    if (!MapTables::IsPointerAt(rom, entry))
        return {};
    const RomOffset name = ToRomOffset(MapTables::QuietLong(rom, entry));
    const QByteArray bytes = MapTables::QuietRead(rom, name, MaxNameBytes);
    return s.Chars.Decode(bytes);
}

void LoadMapNames(Session& s) {
    int n = s.RomIniFile.ReadInteger("Allgemeines", "AnzMapNamen", -1);
    // Only a missing value falls back to the profile; a count of 0 in the ROM's ini file stands
    // and gives an empty list.
    if (n == -1)
        n = s.Profile.ReadProfileInt("AnzMapNamen", ProfileSectionKind::Version, 0);
    s.MapNameList.clear();
    for (int i = 0; i < n; ++i)
        s.MapNameList << MapNameText(s, i);
}

} // namespace MapNames
