/*
 * Plants stretches of game code in a ROM image so that a family's table of patterns can be matched
 * there, with pointers and values at the distance each row gives. The constructor groups rows by
 * pattern into sites, measures each site with a SiteSink that has no image, and fixes all offsets.
 * Write then fills the area, plants the sites and reports one PlantedEntry per row. Both passes
 * take their places from PlaceDelta and OffsetContent, so the room measured is the room used.
 */
#include "sample/CodeArea.h"

#include "sample/ImageBuffer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {

// The code bytes of each profile entry, per family, exactly as the real games
// carry them (the profile's patterns). Rows that share a pattern share one
// place in the image.
const std::vector<CodePattern> RsPatterns = {
    {"MapBankHeader", "nach", "890B091808687047"},
    {"AnbindungsListe", "nach", "3989000918086802BC08470000"},
    {"WildePokemon", "nach", "814205D1181C0EE0"},
    {"FlugPosHeader", "nach", "04D1581C07E00000"},
    {"NamenHeader", "vor", "002A00D11222181C"},
    {"PokemonNamen", "nach", "6843C319321C04E0"},
    {"ItemHeader", "nach", "430249401802BC08470000"},
    {"SpriteHeader", "nach", "4889000918086802BC08470000"},
    {"SpritePaletten", "nach", "06D1101C0DE00000"},
    {"SpritePalHeader", "nach", "016850000AE00000"},
    {"SpezialPalHeader", "nach", "D1024870BC02BC0847"},
    {"GeheimBasisZuordnung", "bei", "00B50A4800780A21XXXXXXXX084A800600168118", 0, 0, true},
    {"WeltkarteNameZuordnung", "bei", "00B50004030C090405480918", 60},
    {"WeltkarteGroesse", "bei", "00B50004030C090405480918", 34, 0, true},
    {"WeltkarteMap", "bei", "30B583B00548006879300078", 100},
    {"WeltkarteTileset", "bei", "30B583B00548006879300078", 80},
    {"WeltkartePalette", "bei", "30B583B00548006879300078", 120},
    {"FlugShowFlag", "bei", "F0B557464E464546E0B487B01448", 96, 0, true},
    {"JumptableScriptHandler", "nach", "0220087001BC00470000XXXX0003"},
    {"FlugWert", "bei", "10B581B0034CA188002905D001290FD071", 200},
    {"FlugWertZuordnung", "bei", "002808D0XX2806D8C00001494018", 0, 0, true},
};

// The digit ending a section name such as WeltkarteMap2 is dropped by BaseName, so these rows
// share the target branches of the RS rows. It is not the Suffix, which is a field of its own.
const std::vector<CodePattern> EmeraldPatterns = {
    {"MapBankHeader", "nach", "890B091808687047"},
    {"AnbindungsListe", "nach", "3989000918086802BC08470000"},
    {"WildePokemon2", "nach", "0004040C201C12E0"},
    {"FlugPosHeader", "nach", "04D1581C07E00000"},
    {"NamenHeader2", "vor", "002C00D11224281C"},
    {"PokemonNamen", "nach", "6843C319321C04E0"},
    {"ItemHeader", "nach", "430249401802BC08470000"},
    {"SpriteHeader", "nach", "4889000918086802BC08470000"},
    {"SpritePaletten", "nach", "06D1101C0DE00000"},
    {"SpritePalHeader", "nach", "016850000AE00000"},
    {"SpezialPalHeader", "nach", "D1024870BC02BC0847"},
    {"GeheimBasisZuordnung", "bei", "00B50A4800780A21XXXXXXXX084A800600168118", 0, 0, true},
    {"WeltkarteNameZuordnung", "bei", "00B50004030C090405480918", 60},
    {"WeltkarteGroesse", "bei", "00B50004030C090405480918", 34, 0, true},
    {"WeltkarteMap2", "bei", "30B583B00548006879300078", 176},
    {"WeltkarteTileset2", "bei", "30B583B00548006879300078", 100},
    {"WeltkartePalette2", "bei", "30B583B00548006879300078", 224},
    {"FlugShowFlag2", "bei", "00B50004000C0904090CFFF7E1", 0, 324, true},
    {"JumptableScriptHandler", "nach", "0220087001BC00470000XXXX0003"},
    {"FlugWert2", "bei", "10B581B0034C20688188002904D001290FD07C", 204},
    {"FlugWertZuordnung", "bei", "002808D0XX2806D8C00001494018", 0, 0, true},
};

// Rows are grouped by the text of their pattern, so all rows using one of these strings end up in
// one site with one match.
#define FRLG_NAMES "30B50006000E051C09060C0E"
#define FRLG_MAPS "10B581B006480168064A8818"
#define FRLG_FLAGS "00B50006000E002808D00128"
// WeltkarteNameZuordnung2 with suffix 0 and with suffix 1 both lie 48 bytes after the match.
// PointerTarget gives both the same layer, so the second write repeats the first; two rows with
// different targets must not share a place, as the later one would win.
const std::vector<CodePattern> FireRedPatterns = {
    {"MapBankHeader", "nach", "890B091808687047"},
    {"AnbindungsListe", "nach", "3989000918086802BC08470000"},
    {"WildePokemon3", "nach", "14D0201C13E00000"},
    {"FlugPosHeader", "nach", "04D1581C07E00000"},
    {"NamenHeader3", "vor", "002C00D11224301C"},
    {"PokemonNamen", "nach", "6843C319321C04E0"},
    {"ItemHeader", "nach", "430249401802BC08470000"},
    {"SpriteHeader", "nach", "4889000918086802BC08470000"},
    {"SpritePaletten", "nach", "06D1101C0DE00000"},
    {"SpritePalHeader", "nach", "016850000AE00000"},
    {"SpezialPalHeader", "nach", "D1024870BC02BC0847"},
    {"WeltkarteNameZuordnung2", "bei", FRLG_NAMES, 48, 0, false, 0},
    {"WeltkarteNameZuordnung2", "bei", FRLG_NAMES, 48, 0, false, 1},
    {"WeltkarteNameZuordnung2", "bei", FRLG_NAMES, 56, 0, false, 2},
    {"WeltkarteNameZuordnung2", "bei", FRLG_NAMES, 64, 0, false, 3},
    {"WeltkarteNameZuordnung2", "bei", FRLG_NAMES, 104, 0, false, 4},
    {"WeltkarteMap3", "bei", FRLG_MAPS, 292, 0, false, 0},
    {"WeltkarteMap3", "bei", FRLG_MAPS, 292, 0, false, 1},
    {"WeltkarteMap3", "bei", FRLG_MAPS, 312, 0, false, 2},
    {"WeltkarteMap3", "bei", FRLG_MAPS, 336, 0, false, 3},
    {"WeltkarteMap3", "bei", FRLG_MAPS, 364, 0, false, 4},
    {"WeltkarteTileset3", "bei", FRLG_MAPS, 248},
    {"WeltkartePalette3", "bei", FRLG_MAPS, 180},
    {"NamenPosHeader", "bei", FRLG_NAMES, 0, 1064},
    {"WeltkarteNummerAuswahl", "bei", "F0B557464E464546E0B40949", 0, 0, true},
    {"WeltkarteSetIconLocation", "bei", FRLG_NAMES, 0, 1060, true},
    {"WeltkarteGetCurrentLocation", "bei", FRLG_NAMES, 0, 1636, true},
    {"FlugShowFlag3", "bei", FRLG_FLAGS, 0, 1260, true},
    {"FlugShowFlagBlau", "bei", FRLG_FLAGS, 0, 592, true},
    {"JumptableScriptHandler", "nach", "0220087001BC00470000XXXX0003"},
    {"FlugWert3", "bei", "30B5000408494018000C084D", 44},
    {"FlugWertZuordnung", "bei", "002808D0XX2806D8C00001494018", 0, 0, true},
    {"WeltkarteScriptFlags", "bei", "10B50004020C054800780238", 36},
};
#undef FRLG_NAMES
#undef FRLG_MAPS
#undef FRLG_FLAGS

// THUMB "mov r8, r8": the no-operation the gaps are filled with.
constexpr char Filler[2] = {char(0xC0), char(0x46)};

// Throws on anything but a hex digit. That includes a single X, so a wildcard has to cover a whole
// byte as XX.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    throw std::invalid_argument("bad hex digit in a planted pattern");
}

// Strips all trailing digits: WildePokemon3 becomes WildePokemon, the form PointerTarget and
// OffsetContent compare with.
QString BaseName(const QString& section) {
    QString base = section;
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    return base;
}

// Writes a site's bytes relative to its match; without an image it only
// measures how far the site reaches.
class SiteSink {
public:
    // A null image selects measuring. The wildcard array holds 1 for each pattern byte a row may
    // fill and may be null when nothing is written; neither pointer is owned.
    SiteSink(ImageBuffer* image, RomOffset match, const QByteArray* wildcard)
        : Image(image), Match(match), Wildcard(wildcard) {}

    // The reach relative to the match: Low is the first byte and at most 0, High is one past the
    // last byte and at least 0.
    int Low = 0;
    int High = 0;

    // Reserves room without writing. Bytes that are claimed but not written keep the filler that
    // Write laid down before.
    void Claim(int rel, int length) {
        Low = std::min(Low, rel);
        High = std::max(High, rel + length);
    }
    void U8(int rel, int value) {
        Claim(rel, 1);
        if (!Image)
            return;
        // A row must never overwrite the fixed bytes of its own pattern.
        if (Wildcard && rel >= 0 && rel < Wildcard->size() && (*Wildcard)[rel] == 0)
            throw std::logic_error("a planted entry overlaps its pattern");
        Image->U8(Match + rel, value);
    }
    void U16(int rel, int value) {
        U8(rel, value);
        U8(rel + 1, value >> 8);
    }
    void U32(int rel, uint32_t value) {
        U16(rel, static_cast<int>(value & 0xFFFF));
        U16(rel + 2, static_cast<int>(value >> 16));
    }
    // Takes a file offset and stores it in the form the game uses; when measuring, the target does
    // not matter, only the four bytes it takes.
    void Pointer(int rel, RomOffset target) { U32(rel, ToRomPointer(target)); }
    void Bytes(int rel, std::initializer_list<int> bytes) {
        for (int b : bytes)
            U8(rel++, b);
    }

private:
    ImageBuffer* Image;
    RomOffset Match;
    const QByteArray* Wildcard;
};

// Called only from Write, so a pointer section without a branch here throws there, not in the
// constructor.
RomOffset PointerTarget(const CodePattern& row, const CodeTargets& t) {
    const QString base = BaseName(row.Section);
    // Suffixes 0 and 1 both select element 0, suffix 2 selects element 1, and suffix 4 selects
    // element 3.
    const size_t map = static_cast<size_t>(std::max(row.Suffix, 1) - 1);
    if (base == "MapBankHeader")
        return t.MapBankTable;
    if (base == "AnbindungsListe")
        return t.FooterTable;
    if (base == "WildePokemon")
        return t.WildTable;
    if (base == "FlugPosHeader")
        return t.FlyTable;
    if (base == "NamenHeader")
        return t.NameTable;
    if (base == "PokemonNamen")
        return t.SpeciesNames;
    if (base == "ItemHeader")
        return t.ItemTable;
    if (base == "SpriteHeader")
        return t.SpriteTable;
    if (base == "SpritePaletten")
        return t.SpritePalettes;
    if (base == "SpritePalHeader")
        return t.SpritePalTagPlace;
    if (base == "SpezialPalHeader")
        return t.SpecialPalettes;
    if (base == "WeltkarteNameZuordnung")
        return t.RegionNameLayers[map];
    if (base == "WeltkarteMap")
        return t.RegionTileMaps[map];
    if (base == "WeltkarteTileset")
        return t.RegionTiles;
    if (base == "WeltkartePalette")
        return t.RegionPalettes;
    if (base == "NamenPosHeader")
        return t.NamePositions;
    if (base == "JumptableScriptHandler")
        return t.ScriptCommandTable;
    if (base == "FlugWert")
        return t.FlyValues;
    if (base == "WeltkarteScriptFlags")
        return t.ScriptFlags;
    throw std::logic_error("no table for a planted pointer entry");
}

// The bytes around a code-located place that the editor reads (world map
// geometry, secret bases, fly targets) and the room of the game routines the
// editor may later replace.
void OffsetContent(const CodePattern& row, int place, SiteSink& s, const CodeTargets& t, GameFamily family) {
    const QString base = BaseName(row.Section);
    if (base == "GeheimBasisZuordnung") {
        s.U8(place + 34, t.SecretBaseBank);
        s.Pointer(place + 48, t.SecretBaseMaps);
    } else if (base == "WeltkarteGroesse") {
        // With place at 34 these writes run from byte 14 to byte 49 of the site, behind the
        // 12-byte pattern and before the name pointer at 60 that shares it.
        s.U8(place - 20, 15 - 1);                                  // grid height - 1
        s.U8(place - 8, family == GameFamily::RS ? 0x58 : 0xD5);   // the empty square
        s.U16(place, 0x10000 - 2);                                 // grid offset y 2
        // The shift count sits in the instruction from bit 6 upward, so a shift by 1 gives 0x40,
        // and with the register bits 0x48.
        s.U16(place + 2, (1 << 6) | 0x08);                         // grid offset x 1 (lsl #1)
        s.Bytes(place + 10, {0xD0, 0x00, 0x80, 0x1A, 0x80, 0x00}); // width 28
    } else if (base == "WeltkarteNummerAuswahl") {
        s.U8(place + 148, 0x8E);             // last name number of map 1
        s.U16(place + 166, (1 << 6) | 0x08); // lists of 15 << 1 = 30 names
        s.Pointer(place + 236, t.IslandLists);
    } else if (base == "WeltkarteSetIconLocation") {
        // The game's function starts with a call of the current-location
        // function 0x240 bytes before it.
        s.Bytes(place, {0x30, 0xB5, 0xFF, 0xF7, 0xDD, 0xFE, 0x00, 0x04, 0x00, 0x0C, 0x66, 0x38, 0x5C, 0x28});
        s.Bytes(place + 16, {0xEF, 0xE1, 0x80, 0x00, 0x01, 0x49, 0x40, 0x18});
        // The row places this 1060 bytes before the match, so the claim ends exactly where the
        // pattern begins.
        s.Claim(place, 1060);
    } else if (base == "WeltkarteGetCurrentLocation") {
        // Starting 1636 bytes before the match, 572 bytes end at -1064, where the NamenPosHeader
        // pointer lies. Its four bytes end at -1060, where WeltkarteSetIconLocation starts, so
        // none of the three can grow without moving the others.
        s.Claim(place, 572);
        // The region map function the position routine calls lies far before.
        s.Claim(place - 0x2CE0, 4);
    } else if (base == "FlugShowFlag") {
        if (family == GameFamily::RS) {
            s.U16(place, 0x0860);  // first flag; a name's flag is this plus its number
            // The highest flag is therefore 0x0860 + 15 = 0x086F.
            s.U8(place + 152, 15); // last name number with a flag
        } else if (family == GameFamily::E) {
            s.Bytes(place, {0x00, 0xB5, 0x00, 0x04, 0x00, 0x0C, 0x01, 0x1C}); // the game's function
        } else {
            s.Bytes(place, {0x00, 0xB5, 0x00, 0x06, 0x00, 0x0E, 0x58, 0x38, 0x6D, 0x28});
        }
        // The RS claim of 153 just covers the byte at 152. For FRLG the function starts at -1260
        // and 666 bytes end at -594, short of FlugShowFlagBlau at -592.
        s.Claim(place, family == GameFamily::E ? 324 : family == GameFamily::FRLG ? 666 : 153);
    } else if (base == "FlugShowFlagBlau") {
        s.Bytes(place, {0x00, 0xB5, 0x00, 0x06, 0x00, 0x0E, 0x7E, 0x38, 0x47, 0x28}); // the game's function
        s.Claim(place, 590);
    } else if (base == "FlugWertZuordnung") {
        // Byte 4 is the XX of this pattern, the one byte within it that SiteSink lets through.
        s.U8(place + 4, t.LastFlyTarget);
        s.Pointer(family == GameFamily::FRLG ? place - 14 : place + 18, t.FlyTargets);
    } else {
        throw std::logic_error("no content for a planted offset entry");
    }
}

// The distance counts from four bytes after the instruction and is split into bits 12 to 22 and
// bits 1 to 11. For the call in Write, from FlagCommand + 12 to CheckFlag at FlagCommand + 24, it
// is 8, giving 0xF000 and 0xF804.
void WriteThumbBl(ImageBuffer& image, RomOffset at, RomOffset target) {
    const uint32_t d = static_cast<uint32_t>(target - (at + 4)) & 0x7FFFFF;
    image.U16(at, 0xF000 | ((d >> 12) & 0x7FF));
    image.U16(at + 2, 0xF800 | ((d >> 1) & 0x7FF));
}

} // namespace

// Two digits make one byte and XX counts as one too, so the 26 digits of AnbindungsListe give 13.
int PatternLength(const char* pattern) {
    return static_cast<int>(std::strlen(pattern)) / 2;
}

// Distance from the match to the row's place: "nach" counts from the end of the pattern, "vor"
// from four bytes before it, and any other mode from its start. Minus counts only when Plus is 0.
// FlugWert with "bei" and 200 gives 200; MapBankHeader with "nach" and an 8-byte pattern gives 8.
int PlaceDelta(const CodePattern& row) {
    int place = 0;
    const QString mode = row.Mode;
    if (mode == "nach")
        place = PatternLength(row.Pattern);
    else if (mode == "vor")
        place = -4;
    return place + (row.Plus != 0 ? row.Plus : -row.Minus);
}

// The tables live as long as the program, which CodeArea relies on: its sites keep pointers to the
// rows. An unknown family gets the Emerald table.
const std::vector<CodePattern>& RomBuilder::CodePatterns(GameFamily family) {
    switch (family) {
    case GameFamily::RS:
        return RsPatterns;
    case GameFamily::E:
        return EmeraldPatterns;
    case GameFamily::FRLG:
        return FireRedPatterns;
    }
    return EmeraldPatterns;
}

CodeArea::CodeArea(GameFamily family, RomOffset start) : Family(family), StartOffset(start) {
    // One site per distinct pattern, in the order the table first names it.
    std::map<std::string, size_t> byPattern;
    for (const CodePattern& row : RomBuilder::CodePatterns(family)) {
        const auto found = byPattern.find(row.Pattern);
        if (found != byPattern.end()) {
            Sites[found->second].Rows.push_back(&row);
            continue;
        }
        Site site;
        site.Rows.push_back(&row);
        const int length = PatternLength(row.Pattern);
        site.Pattern = QByteArray(length, 0);
        site.Wildcard = QByteArray(length, 0);
        for (int i = 0; i < length; ++i) {
            const char hi = row.Pattern[2 * i], lo = row.Pattern[2 * i + 1];
            if (hi == 'X' && lo == 'X') {
                site.Pattern[i] = 0;
                site.Wildcard[i] = 1;
            } else {
                site.Pattern[i] = static_cast<char>(HexValue(hi) * 16 + HexValue(lo));
            }
        }
        byPattern.emplace(row.Pattern, Sites.size());
        Sites.push_back(site);
    }

    // Measure each site, then lay them out one behind the other with a gap
    // between; the first pointer of a site sits on a word boundary, as the
    // literal pools of the games do.
    const CodeTargets none;
    RomOffset cursor = start + 16;
    for (Site& site : Sites) {
        SiteSink sink(nullptr, 0, nullptr);
        sink.Claim(0, static_cast<int>(site.Pattern.size()));
        for (const CodePattern* row : site.Rows) {
            const int place = PlaceDelta(*row);
            if (row->Offset)
                OffsetContent(*row, place, sink, none, family);
            else
                sink.Pointer(place, 0);
        }
        site.Low = sink.Low;
        site.High = sink.High;
        // Low is zero or negative, so this puts the site's lowest byte, not its match, at the
        // cursor.
        RomOffset match = cursor - site.Low;
        const int firstPlace = PlaceDelta(*site.Rows.front());
        // Moves forward by at most three bytes, so the site cannot slide into the one before. A
        // 13-byte "nach" pattern has its pointer at 13, so its match ends up with remainder 3
        // modulo 4.
        while ((match + firstPlace) % 4 != 0)
            ++match;
        site.Match = match;
        cursor = match + site.High + 12;
    }

    // The script engine's command routines: a plain one for every command,
    // and the flag command, which calls the flag check 12 bytes in.
    cursor = (cursor + 3) / 4 * 4;
    GenericStub = cursor;
    cursor += 8;
    FlagCommand = cursor;
    cursor += 24;
    CheckFlag = cursor;
    cursor += 16;
    // One past the end of the area, with 16 bytes of filler behind the last routine.
    EndOffset = cursor + 16;
}

// Appends to planted without clearing it, in the order of the sites rather than of the table.
// Throws std::logic_error when a row would overwrite a fixed pattern byte or has no target.
void CodeArea::Write(ImageBuffer& image, const CodeTargets& targets,
                     std::vector<PlantedEntry>& planted) const {
    // The filler has to go first, since it covers the whole area, including the places of the
    // sites and routines.
    for (RomOffset at = StartOffset; at + 1 < EndOffset; at += 2) {
        image.U8(at, Filler[0]);
        image.U8(at + 1, Filler[1]);
    }
    for (const Site& site : Sites) {
        image.Put(site.Match, site.Pattern);
        // Wildcards are zeroed before the rows are written, because a row such as
        // FlugWertZuordnung puts its value into one.
        for (int i = 0; i < site.Wildcard.size(); ++i)
            if (site.Wildcard[i])
                image.U8(site.Match + i, 0x00);
        SiteSink sink(&image, site.Match, &site.Wildcard);
        for (const CodePattern* row : site.Rows) {
            const int place = PlaceDelta(*row);
            PlantedEntry entry;
            entry.Section = row->Section;
            entry.Suffix = row->Suffix;
            entry.Match = site.Match;
            entry.Place = site.Match + place;
            if (row->Offset) {
                OffsetContent(*row, place, sink, targets, Family);
                // An offset row has no pointer to follow; what is looked for is the place itself.
                entry.Target = entry.Place;
            } else {
                entry.Target = PointerTarget(*row, targets);
                sink.Pointer(place, entry.Target);
            }
            planted.push_back(entry);
        }
    }

    // A command that does nothing and returns 0.
    image.Put(GenericStub, QByteArray::fromHex("00207047C046C046"));
    // The flag command reads its flag number from the script and calls the
    // flag check with a BL 12 bytes in, where the world map looks for it.
    image.Put(FlagCommand, QByteArray::fromHex("10B58468207861780902084302348460"));
    WriteThumbBl(image, FlagCommand + 12, CheckFlag);
    // Continues right behind the four-byte BL; these eight bytes end at 24, where CheckFlag
    // begins.
    image.Put(FlagCommand + 16, QByteArray::fromHex("10BC02BC0847C046"));
    // Uses all 16 bytes reserved for CheckFlag; a longer routine needs a larger step in the
    // constructor.
    image.Put(CheckFlag, QByteArray::fromHex("00B50004000C002002BC0847C046C046"));
}
