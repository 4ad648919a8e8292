#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CopyOption.h"
#include "cli/RomWriteTarget.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "tiles/BlockFile.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"

#include <cstdio>
#include <functional>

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
    // Only an import writes, so only an import takes a copy to write.
    if (!TakeCopyOption(args, a.Copy) || (!a.Copy.isEmpty() && !a.Import))
        return false;
    if (args.size() != 4 || (args[2] != "primary" && args[2] != "secondary"))
        return false;
    a.Rom = args[0];
    a.Map = args[1];
    a.Primary = args[2] == "primary";
    a.File = args[3];
    return true;
}

// Opens the map whose tileset pair is meant, in the open ROM.
bool OpenPair(CliSession& cli, const TilesetArgs& a, int& status) {
    status = 1;
    MapRef ref;
    if (!cli.ExistingMap(a.Map, ref, status))
        return false;
    Session& s = cli.S();
    Maps::OpenMap(s, ref.Text());
    if (s.CurrentMapRef != ref.Text() || s.Gfx.Tilesets.PrimaryHeaderOffset == 0 ||
        s.Gfx.Tilesets.SecondaryHeaderOffset == 0) {
        std::fprintf(stderr, "Map %s has no tilesets\n", qPrintable(ref.Text()));
        return false;
    }
    return true;
}

using TilesetWork = std::function<bool(Session&, const TilesetSide&, const QString&)>;

// Opens the pair and runs work on the chosen tileset: 0 when it succeeded.
int OnTileset(CliSession& cli, const TilesetArgs& a, const TilesetWork& work) {
    int status = 1;
    if (!OpenPair(cli, a, status))
        return status;
    Session& s = cli.S();
    const TilesetSide side(s, a.Primary);
    return work(s, side, a.File) ? 0 : 1;
}

// Parses the arguments and runs the export (on the ROM read only) or the
// import (one write of the ROM or of COPY); usage is what a wrong call
// prints.
int RunOnTileset(const QStringList& args, const char* usage, const TilesetWork& exportTo,
                 const TilesetWork& importFrom) {
    TilesetArgs a;
    if (!ParseArgs(args, a)) {
        std::fputs(usage, stderr);
        return 2;
    }
    CliSession cli;
    if (a.Import)
        return RomWriteTarget::Run(cli, a.Rom, a.Copy, [&] { return OnTileset(cli, a, importFrom); });
    if (!cli.OpenRomCopy(a.Rom))
        return 1;
    return OnTileset(cli, a, exportTo);
}
} // namespace

int RunTilesetCommand(const QStringList& args) {
    return RunOnTileset(
        args,
        "usage: tolbrek-cli tileset ROM BANK.MAP primary|secondary OUT.png\n"
        "       tolbrek-cli tileset ROM BANK.MAP primary|secondary IN.png --import [--to COPY]\n"
        "  a PNG is an indexed picture in the tileset's first palette; a .bmp/.dib is\n"
        "  24-bit with a .pal file beside it\n",
        [](Session& s, const TilesetSide& side, const QString& file) {
            return TilesetPicture::Export(s, side, TilesetSide::StartPalette(s), file);
        },
        [](Session& s, const TilesetSide& side, const QString& file) {
            return TilesetPicture::Import(s, side, file);
        });
}

int RunBlocksCommand(const QStringList& args) {
    return RunOnTileset(
        args,
        "usage: tolbrek-cli blocks ROM BANK.MAP primary|secondary OUT.bvd\n"
        "       tolbrek-cli blocks ROM BANK.MAP primary|secondary IN.bvd --import [--to COPY]\n",
        [](Session& s, const TilesetSide& side, const QString& file) {
            return BlockFile::SaveBlocksToFile(s, side, file);
        },
        [](Session& s, const TilesetSide& side, const QString& file) {
            // Nobody can be asked here: maps that would lose blocks refuse the file.
            return BlockFile::LoadBlocksFromFile(s, side, file, BlockUsers::WhenInUse::Refuse);
        });
}
