#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "tiles/BlockFile.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"

#include <cstdio>

namespace {
// The arguments the "tileset" and "blocks" commands share:
//   ROM BANK.MAP primary|secondary FILE [--import [--to COPY]]
struct TilesetArgs {
    QString Rom;
    QString Map;
    bool Primary = true;
    QString File;
    bool Import = false;
    QString Copy;
};

bool ParseArgs(const QStringList& given, TilesetArgs& a) {
    QStringList args = given;
    a.Import = args.removeAll("--import") > 0;
    const int to = static_cast<int>(args.indexOf("--to"));
    if (to >= 0) {
        if (!a.Import || to + 1 >= args.size())
            return false;
        a.Copy = args[to + 1];
        args.remove(to, 2);
    }
    if (args.size() != 4 || (args[2] != "primary" && args[2] != "secondary"))
        return false;
    a.Rom = args[0];
    a.Map = args[1];
    a.Primary = args[2] == "primary";
    a.File = args[3];
    return true;
}

// Opens the ROM (a private copy for an export, the ROM or its COPY for an
// import) and the map whose tileset pair is meant.
bool OpenPair(CliSession& cli, const TilesetArgs& a, int& status) {
    status = 1;
    if (a.Import) {
        const QString target = a.Copy.isEmpty() ? a.Rom : a.Copy;
        if (!CliSession::CopyRom(a.Rom, target) || !cli.OpenRom(target))
            return false;
        cli.SearchFreeSpaceAutomatically();
        MapListBuilder::BuildMapList(cli.S());
    } else if (!cli.OpenRomCopy(a.Rom)) {
        return false;
    }
    MapRef ref;
    if (!cli.ExistingMap(a.Map, ref, status))
        return false;
    Session& s = cli.S();
    Maps::MapOeffnen(s, ref.Text(), true);
    if (s.CurrentMapRef != ref.Text() || s.Gfx.Tilesets.PrimaryHeaderOffset == 0 ||
        s.Gfx.Tilesets.SecondaryHeaderOffset == 0) {
        std::fprintf(stderr, "Map %s has no tilesets\n", qPrintable(ref.Text()));
        return false;
    }
    return true;
}
} // namespace

int RunTilesetCommand(const QStringList& args) {
    TilesetArgs a;
    if (!ParseArgs(args, a)) {
        std::fprintf(stderr,
                     "usage: tolbrek-cli tileset ROM BANK.MAP primary|secondary OUT.png\n"
                     "       tolbrek-cli tileset ROM BANK.MAP primary|secondary IN.png --import [--to COPY]\n"
                     "  a PNG is an indexed picture in the tileset's first palette; a .bmp/.dib is\n"
                     "  24-bit with a .pal file beside it\n");
        return 2;
    }
    CliSession cli;
    int status = 1;
    if (!OpenPair(cli, a, status))
        return status;
    Session& s = cli.S();
    const TilesetSide side(s, a.Primary);
    const bool done = a.Import ? TilesetPicture::Import(s, side, a.File)
                               : TilesetPicture::Export(s, side, TilesetSide::StartPalette(s), a.File);
    return done ? 0 : 1;
}

int RunBlocksCommand(const QStringList& args) {
    TilesetArgs a;
    if (!ParseArgs(args, a)) {
        std::fprintf(
            stderr, "usage: tolbrek-cli blocks ROM BANK.MAP primary|secondary OUT.bvd\n"
                    "       tolbrek-cli blocks ROM BANK.MAP primary|secondary IN.bvd --import [--to COPY]\n");
        return 2;
    }
    CliSession cli;
    int status = 1;
    if (!OpenPair(cli, a, status))
        return status;
    Session& s = cli.S();
    const TilesetSide side(s, a.Primary);
    const bool done = a.Import ? BlockFile::LoadBlocksFromFile(s, side, a.File)
                               : BlockFile::SaveBlocksToFile(s, side, a.File);
    return done ? 0 : 1;
}
