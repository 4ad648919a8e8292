#include "app/RomLoader.h"

#include "app/Session.h"
#include "gfx/GfxSession.h"
#include "maps/MapSession.h"
#include "rom/CharTable.h"
#include "rom/Conversions.h"
#include "rom/FileLookup.h"
#include "rom/NameLists.h"
#include "wild/WildSession.h"

#include <QFileInfo>

namespace RomLoader {

bool FindTables(Session& s) {
    s.MapChanged = false;
    s.CurrentMapRef = "0.0";
    s.PreviousMapRef = "0.0";
    RomTables& t = s.Tables;
    t = RomTables{};
    ProfileReader& p = s.Profile;
    t.MapBankHeaderPlace = p.PointerPlaceOf("MapBankHeader");
    t.AnbindungsListePlace = p.PointerPlaceOf("AnbindungsListe");
    t.WildePokemonPlace = p.PointerPlaceOf("WildePokemon");
    t.FlugPosHeaderPlace = p.PointerPlaceOf("FlugPosHeader");
    t.MapBankTable = t.MapBankHeaderPlace ? s.Rom.ReadPointer(t.MapBankHeaderPlace) : 0;
    t.WildePokemonTable = p.TableOffsetOf("WildePokemon");
    t.NamenHeader = p.TableOffsetOf("NamenHeader");
    t.PokemonNamen = p.TableOffsetOf("PokemonNamen");
    t.ItemHeader = p.TableOffsetOf("ItemHeader");
    t.SpriteHeader = p.TableOffsetOf("SpriteHeader");
    t.SpritePaletten = p.TableOffsetOf("SpritePaletten");
    t.SpritePalHeader = p.TableOffsetOf("SpritePalHeader");
    t.SpezialPalHeader = p.TableOffsetOf("SpezialPalHeader");
    t.FlugPosTable = t.FlugPosHeaderPlace ? s.Rom.ReadPointer(t.FlugPosHeaderPlace) : 0;
    if (s.Rom.Family != GameFamily::FRLG)
        t.GeheimBasisZuordnung = p.TableOffsetOf("GeheimBasisZuordnung");
    // A table that cannot even hold bank 0's entry is as good as none: the
    // user gets the "no map table" message instead of an empty list.
    if (int64_t(t.MapBankTable) + 4 > s.Rom.FileSize)
        t.MapBankTable = 0;
    if (t.MapBankTable == 0)
        return false;
    t.TilesetTable = FindTilesetTable(s);
    t.TilesetHeight = p.ReadProfileInt("Tilesethoehe", ProfileSectionKind::Version, 0);
    return true;
}

QString ReportNoMapTable(Session& s, QObject* owner) {
    s.Msg.ShowError(
        ExpandLineBreaks(s.Texts(
            "Allgemein", "40",
            "Für das aktuelle Rom wurde keinen MapHeader gefunden.\\nLiegen alle \".ini\"-Dateien im "
            "Ini-Ordner? Evt ist auch das Rom Deffekt(Mit einem anderen Rom Testen).\\nBitte melden, wenn "
            "es keines von beiden ist.")),
        owner);
    return s.Texts("Allgemein", "40", "Für das aktuelle Rom wurde keinen MapHeader gefunden.")
        .section("\\n", 0, 0);
}

int FindTilesetTable(Session& s) {
    TRom& rom = s.Rom;
    const RomOffset bank0 = rom.ReadPointer(s.Tables.MapBankTable);
    const RomOffset header = bank0 ? rom.ReadPointer(bank0) : 0;
    const RomOffset footer = header ? rom.ReadPointer(header) : 0;
    RomOffset h = footer ? rom.ReadPointer(footer + 16) : 0;
    // A damaged pointer may leave no room for a header before the end of the
    // file; the byte reads of the walk have no end check, so stop here.
    if (h == 0 || int64_t(h) + 24 > rom.FileSize)
        return 0;
    // Headers lie in one run; the walk stops where the 2nd field of the
    // header before is no longer a pointer (and never below the readable start).
    while (h - 24 > 256 && rom.ReadByte(h + 7) == 8)
        h -= 24;
    return rom.ReadByte(h + 7) == 8 ? h : h + 24;
}

void LoadRomData(Session& s) {
    ProfileReader& p = s.Profile;
    LoadCharTable(s.Chars, p, s.ProgramDir);
    BuildNameLists(s);
    s.TilesetIniFile.Open(
        FindFileIgnoringCase(s.ProgramDir, p.ReadProfileString("TilesetIni", ProfileSectionKind::Version)));
    s.MusicIniFile.Open(
        FindFileIgnoringCase(s.ProgramDir, p.ReadProfileString("MusikIni", ProfileSectionKind::Language)));
    // Beside the ROM, named after it without its extension (also when the
    // extension is not three letters long).
    const QFileInfo rom(s.Rom.FileName);
    s.RomIniFile.Open(rom.path() + "/" + rom.completeBaseName() + ".ini");
    MapSession::LoadForRom(s);
    GfxSession::LoadForRom(s);
    WildSession::LoadForRom(s);
    s.WorldMap = WorldMapState{};
    const int freeByte = p.ReadProfileInt("SuchByte", ProfileSectionKind::Version, 255);
    s.Rom.FreeSpaceByte = (freeByte & 0xFF) != 0 ? 0xFF : 0x00;
}

} // namespace RomLoader
