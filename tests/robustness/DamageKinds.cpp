#include "robustness/DamageKinds.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// A pointer no test image can satisfy: its offset lies far past the end.
constexpr uint32_t PastEnd = 0x08FFFFF0u;

RomOffset End(const BuiltRom& r) {
    return RomOffset(r.Image.size());
}
const BuiltMap& Map00(const BuiltRom& r) {
    return r.Map(0, 0);
}
// The last map of bank 0: the end rules of the map list keep the maps
// before it and the other banks when its slot is damaged.
const BuiltMap& Map01(const BuiltRom& r) {
    return r.Map(0, 1);
}
// The tileset headers of map 0.0 (primary 0, secondary 1).
RomOffset Primary(const BuiltRom& r) {
    return r.Tilesets[0].Header;
}
RomOffset Secondary(const BuiltRom& r) {
    return r.Tilesets[1].Header;
}
RomOffset BehavioursField(const BuiltRom& r) {
    return r.Family == GameFamily::FRLG ? 20 : 16;
}

QByteArray Noise(int count, uint32_t seed) {
    std::mt19937 random(seed);
    QByteArray bytes(count, '\0');
    for (char& b : bytes)
        b = char(random() & 0xFF);
    return bytes;
}

// Keeps the cartridge header (and the code area, when asked) and fills the
// rest of the file with one byte.
void FillAllBut(BuiltRom& r, RomOffset keep, char value) {
    r.Image = r.Image.left(keep) + QByteArray(r.Image.size() - keep, value);
}

const Damage Damages[] = {
    // The bank table's pointer (in the code area) and the table itself.
    {"BankTableIntoHeader", [](BuiltRom& r) { r.PutPointer(r.MapBankTablePlace, 0x80); }, 0},
    {"BankTableAtLastBytes", [](BuiltRom& r) { r.PutPointer(r.MapBankTablePlace, End(r) - 2); }, 0},
    {"BankTablePastEnd", [](BuiltRom& r) { r.PutU32(r.MapBankTablePlace, PastEnd); }, 0},
    // Entries go on past the last bank, alternating between the two lists
    // (equal neighbours would end each list at once).
    {"BankTableWithoutEnd",
     [](BuiltRom& r) {
         for (int b = 0; b < 200; ++b)
             r.PutPointer(r.MapBankTable + 4 * b, r.MapLists[size_t(b % 2)]);
     },
     3},
    {"BankTablePointsAtItself",
     [](BuiltRom& r) {
         for (size_t b = 0; b < r.MapLists.size(); ++b)
             r.PutPointer(r.MapBankTable + 4 * RomOffset(b), r.MapBankTable);
     },
     0},
    // Map lists and the header slots in them.
    // (Bank 1's list: an empty bank 0 would end the bank table at once.)
    {"MapListIntoHeader", [](BuiltRom& r) { r.PutPointer(r.MapBankTable + 4, 0x40); }, 2},
    {"MapListAtLastBytes", [](BuiltRom& r) { r.PutPointer(r.MapBankTable + 4, End(r) - 3); }, 2},
    {"MapListPastEnd", [](BuiltRom& r) { r.PutU32(r.MapBankTable + 4, PastEnd); }, 2},
    {"MapListPointsAtItself", [](BuiltRom& r) { r.PutPointer(r.MapLists[0], r.MapLists[0]); }, 1},
    {"HeaderIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Map01(r).Slot, 0x10); }, 2},
    {"HeaderAtLastBytes", [](BuiltRom& r) { r.PutPointer(Map01(r).Slot, End(r) - 6); }, 2},
    {"HeaderPastEnd", [](BuiltRom& r) { r.PutU32(Map01(r).Slot, PastEnd); }, 2},
    // The header's footer pointer.
    {"FooterIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Map00(r).Header, 0x20); }, 2},
    {"FooterAtLastBytes", [](BuiltRom& r) { r.PutPointer(Map00(r).Header, End(r) - 10); }, 2},
    {"FooterPastEnd", [](BuiltRom& r) { r.PutU32(Map00(r).Header, PastEnd); }, 2},
    // A header that does not begin with a pointer ends the map list: bank 0
    // is empty, and so the bank table ends too.
    {"FooterNotAPointer", [](BuiltRom& r) { r.PutU32(Map00(r).Header, 0x00123456); }, 0},
    // The footer's own fields: size, cells, border.
    {"SizeZero",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 0);
         r.PutU32(Map00(r).Footer + 4, 0);
     },
     2},
    {"WidthZero", [](BuiltRom& r) { r.PutU32(Map00(r).Footer, 0); }, 2},
    {"SizeOne",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 1);
         r.PutU32(Map00(r).Footer + 4, 1);
     },
     3},
    {"SizeHuge",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 0xFFFF);
         r.PutU32(Map00(r).Footer + 4, 0xFFFF);
     },
     2},
    {"SizeWideAndFlat",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 0xFFFF);
         r.PutU32(Map00(r).Footer + 4, 1);
     },
     2},
    {"SizeNegative",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 0xFFFFFFFFu);
         r.PutU32(Map00(r).Footer + 4, 0x80000000u);
     },
     2},
    {"SizeNegativeIn16Bits",
     [](BuiltRom& r) {
         r.PutU32(Map00(r).Footer, 0x8000);
         r.PutU32(Map00(r).Footer + 4, 0xFFFF);
     },
     2},
    {"CellsIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Map00(r).Footer + 12, 0x30); }, 2},
    {"CellsAtLastBytes", [](BuiltRom& r) { r.PutPointer(Map00(r).Footer + 12, End(r) - 4); }, 2},
    {"CellsPastEnd", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 12, PastEnd); }, 2},
    {"BorderIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Map00(r).Footer + 8, 0x30); }, 3},
    {"BorderPastEnd", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 8, PastEnd); }, 3},
    // 0x08000000 is a pointer (the footer stays valid) to offset 0.
    {"BorderAtOffsetZero", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 8, 0x08000000u); }, 3},
    {"BorderSizeHuge",
     [](BuiltRom& r) {
         r.PutU8(Map00(r).Footer + 0x18, 0xFF);
         r.PutU8(Map00(r).Footer + 0x19, 0xFF);
     },
     3},
    // The footer's tileset pointers.
    {"TilesetNotAPointer", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 16, 0x00001234); }, 2},
    {"TilesetIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Map00(r).Footer + 16, 0x40); }, 3},
    {"TilesetCutByEnd", [](BuiltRom& r) { r.PutPointer(Map00(r).Footer + 16, End(r) - 4); }, 3},
    {"TilesetPastEnd", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 16, PastEnd); }, 3},
    {"SecondaryTilesetPastEnd", [](BuiltRom& r) { r.PutU32(Map00(r).Footer + 20, PastEnd); }, 3},
    // A tileset's tile stream.
    {"StreamGarbage",
     [](BuiltRom& r) {
         const BuiltTileset& t = r.Tilesets[0];
         r.PutBytes(t.Tiles + 4, Noise(t.TilesSize - 4, 7));
     },
     3},
    {"StreamOnlyReferences",
     [](BuiltRom& r) {
         const BuiltTileset& t = r.Tilesets[0];
         r.PutBytes(t.Tiles + 4, QByteArray(t.TilesSize - 4, char(0xFF)));
     },
     3},
    {"StreamLengthUnwritten",
     [](BuiltRom& r) { r.PutBytes(r.Tilesets[0].Tiles + 1, QByteArray(3, char(0xFF))); }, 3},
    {"StreamCutByEnd",
     [](BuiltRom& r) {
         const BuiltTileset& t = r.Tilesets[0];
         const QByteArray half = r.Image.mid(t.Tiles, t.TilesSize / 2);
         r.PutBytes(End(r) - RomOffset(half.size()), half);
         r.PutPointer(Primary(r) + 4, End(r) - RomOffset(half.size()));
     },
     3},
    {"StreamAtLastByte", [](BuiltRom& r) { r.PutPointer(Primary(r) + 4, End(r) - 1); }, 3},
    {"PlainTilesMarkedCompressed", [](BuiltRom& r) { r.PutU8(Secondary(r), 1); }, 3},
    {"TilesPastEnd", [](BuiltRom& r) { r.PutU32(Secondary(r) + 4, PastEnd); }, 3},
    // Blocks, behaviours and palettes of a tileset.
    {"BlocksPastEnd", [](BuiltRom& r) { r.PutU32(Primary(r) + 12, PastEnd); }, 3},
    {"BlocksAtLastBytes", [](BuiltRom& r) { r.PutPointer(Primary(r) + 12, End(r) - 100); }, 3},
    {"BlocksIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Secondary(r) + 12, 0x10); }, 3},
    {"BehavioursBeforeBlocks",
     [](BuiltRom& r) {
         r.PutPointer(Secondary(r) + BehavioursField(r), r.PointerAt(Secondary(r) + 12) - 0x1000);
     },
     3},
    {"BehavioursFarBehindBlocks",
     [](BuiltRom& r) {
         r.PutPointer(Secondary(r) + BehavioursField(r), r.PointerAt(Secondary(r) + 12) + 0x100000);
     },
     3},
    {"PalettesPastEnd", [](BuiltRom& r) { r.PutU32(Primary(r) + 8, PastEnd); }, 3},
    {"PalettesAtLastBytes", [](BuiltRom& r) { r.PutPointer(Secondary(r) + 8, End(r) - 16); }, 3},
    {"PalettesIntoHeaderArea", [](BuiltRom& r) { r.PutPointer(Primary(r) + 8, 0x20); }, 3},
    // The other master tables.
    {"FooterTablePastEnd", [](BuiltRom& r) { r.PutU32(r.FooterTablePlace, PastEnd); }, 3},
    {"WildTablePastEnd", [](BuiltRom& r) { r.PutU32(r.WildTablePlace, PastEnd); }, 3},
    // Files cut short, at the cartridge header, in the code and in the tables.
    {"EmptyFile", [](BuiltRom& r) { r.Image.clear(); }, 0},
    {"CutInCartridgeHeader", [](BuiltRom& r) { r.Image.truncate(0xA8); }, 0},
    {"CutAfterHeaderText", [](BuiltRom& r) { r.Image.truncate(0xB0); }, 0},
    {"CutInCode", [](BuiltRom& r) { r.Image.truncate(r.CodeStart + 0x40); }, 0},
    {"CutInTilesets", [](BuiltRom& r) { r.Image.truncate(r.Tilesets[0].Tiles + 100); }, 0},
    {"CutInFirstMapList", [](BuiltRom& r) { r.Image.truncate(r.MapLists[0] + 6); }, 0},
    // Bank 1's entry is cut: bank 0 is the last bank, and its list runs on
    // into bank 1's, which follows it.
    {"CutInBankTable", [](BuiltRom& r) { r.Image.truncate(r.MapBankTable + 6); }, 3},
    {"CutInLastHeader", [](BuiltRom& r) { r.Image.truncate(r.Map(1, 0).Header + 10); }, 0},
    // Blank files that only keep the header (and perhaps the code).
    {"AllFFButHeader", [](BuiltRom& r) { FillAllBut(r, 0xC0, char(0xFF)); }, 0},
    {"AllZeroButHeader", [](BuiltRom& r) { FillAllBut(r, 0xC0, '\0'); }, 0},
    {"AllFFButCode", [](BuiltRom& r) { FillAllBut(r, r.CodeEnd, char(0xFF)); }, 0},
    {"AllZeroButCode", [](BuiltRom& r) { FillAllBut(r, r.CodeEnd, '\0'); }, 0},
};

} // namespace

std::span<const Damage> DamageKinds() {
    return Damages;
}

const Damage& DamageNamed(const char* name) {
    for (const Damage& d : Damages)
        if (std::strcmp(d.Name, name) == 0)
            return d;
    ADD_FAILURE() << "no damage kind " << name;
    return Damages[0];
}
