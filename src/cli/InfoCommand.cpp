/*
 * Prints what the program recognises in a ROM as "name: value" lines on stdout. The command opens
 * the file through a CliSession and then just reads the session: the Rom fields for the
 * identification, the Tables fields for the offsets. The exit status is 2 for a wrong call, 1 when
 * the ROM cannot be opened and 0 after the listing.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "rom/Conversions.h"

#include <QTextStream>
#include <cstdio>

namespace {
// Zero stands for "no offset" and prints as "-", so that it cannot be taken for a table at address
// 0.
QString Offset(RomOffset offset) {
    return offset == 0 ? QString("-") : Hex6(offset);
}
} // namespace

int RunInfoCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tolbrek-cli info ROM\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRom(args[0], true))
        return 1;
    Session& s = cli.S();
    const RomTables& t = s.Tables;
    QTextStream out(stdout);
    out << "Title: " << s.Rom.Title << "\n"
        << "GameCode: " << s.Rom.GameCode << "\n"
        << "Language: " << s.Rom.LanguageCode << "\n"
        << "Version: " << s.Rom.Version << "\n"
        << "Family: " << FamilyName(s.Rom.Family) << "\n";
    // The lines come out in the order of this array, so a new offset needs just one more row here.
    const std::pair<const char*, RomOffset> fields[] = {
        {"MapBankHeaderPlace", t.MapBankHeaderPlace},
        {"AnbindungsListePlace", t.AnbindungsListePlace},
        {"WildePokemonPlace", t.WildePokemonPlace},
        {"FlugPosHeaderPlace", t.FlugPosHeaderPlace},
        {"MapBankTable", t.MapBankTable},
        {"WildePokemonTable", t.WildePokemonTable},
        {"NamenHeader", t.NamenHeader},
        {"PokemonNamen", t.PokemonNamen},
        {"ItemHeader", t.ItemHeader},
        {"SpriteHeader", t.SpriteHeader},
        {"SpritePaletten", t.SpritePaletten},
        {"SpritePalHeader", t.SpritePalHeader},
        {"SpezialPalHeader", t.SpezialPalHeader},
        {"FlugPosTable", t.FlugPosTable},
        {"GeheimBasisZuordnung", t.GeheimBasisZuordnung},
        {"TilesetTable", t.TilesetTable},
    };
    for (const auto& [name, offset] : fields)
        out << name << ": " << Offset(offset) << "\n";
    out << "TilesetHeight: " << t.TilesetHeight << "\n";
    out << "FreeSpaceByte: " << Hex(s.Rom.FreeSpaceByte, 2) << "\n";
    return 0;
}
