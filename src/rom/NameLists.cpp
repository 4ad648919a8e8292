#include "rom/NameLists.h"

#include "app/Session.h"
#include "rom/CharTable.h"
#include "rom/Conversions.h"
#include "rom/ProfileReader.h"
#include "rom/TRom.h"
#include "rom/UiText.h"

#include <algorithm>
#include <array>

namespace {
constexpr int SpeciesCount = 411;
constexpr int SpeciesNameCapacity = 12;
constexpr int ItemRecordSize = 44;
constexpr int ItemNameSize = 14;

// The names lie one after another: once one runs past the end of the file
// (a file cut short, a damaged table pointer) so do all that follow. The
// first says so; the rest stay empty instead of one error box per name.
bool EndsPastFile(TRom& rom, int64_t end) {
    return !rom.CheckReadEnd(end);
}
} // namespace

QStringList BuildPokemonNameList(TRom& rom, ProfileReader& profile, const CharTable& chars,
                                 const UiText& texts, RomOffset namesTable) {
    QStringList names;
    names << texts("Allgemein", "48", "Bitte wählen");
    // Without the table every read would land in the guarded start of the
    // file and show one error per species.
    if (namesTable == 0)
        return names;
    const int length = profile.ReadProfileInt("Namenlänge", ProfileSectionKind::Language, 0);
    names.reserve(SpeciesCount + 1);
    bool pastEnd = false;
    for (int i = 1; i <= SpeciesCount; ++i) {
        std::array<uint8_t, SpeciesNameCapacity> raw;
        raw.fill(CharTable::Terminator);
        if (!pastEnd && length > 0)
            pastEnd = EndsPastFile(rom, int64_t(namesTable) + int64_t(i) * length + length);
        if (!pastEnd)
            rom.ReadArray(namesTable + i * length, raw.data(), SpeciesNameCapacity, length);
        names << chars.Decode(raw.data(), std::min(std::max(length, 0), SpeciesNameCapacity));
    }
    return names;
}

QStringList BuildItemNameList(TRom& rom, ProfileReader& profile, const CharTable& chars,
                              RomOffset itemTable) {
    QStringList names;
    names << "???????? (0000)";
    if (itemTable == 0)
        return names;
    const int count = profile.ReadProfileInt("AnzItems", ProfileSectionKind::Version, 349);
    names.reserve(std::max(count, 0) + 1);
    bool pastEnd = false;
    for (int i = 1; i <= count; ++i) {
        std::array<uint8_t, ItemNameSize> raw;
        raw.fill(CharTable::Terminator);
        if (!pastEnd)
            pastEnd = EndsPastFile(rom, int64_t(itemTable) + int64_t(i) * ItemRecordSize + ItemNameSize);
        if (!pastEnd)
            rom.ReadBlock(itemTable + i * ItemRecordSize, raw.data(), ItemNameSize);
        QString name = chars.Decode(raw.data(), ItemNameSize);
        name.reserve(name.size() + 7);
        name += u" (";
        name += Hex(i, 4);
        name += u')';
        names << name;
    }
    return names;
}

void BuildNameLists(Session& session) {
    session.PokemonNameList = BuildPokemonNameList(session.Rom, session.Profile, session.Chars, session.Texts,
                                                   session.Tables.PokemonNamen);
    session.ItemNameList =
        BuildItemNameList(session.Rom, session.Profile, session.Chars, session.Tables.ItemHeader);
}
