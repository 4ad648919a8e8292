#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "gfx/MapPictureFiles.h"
#include "gfx/PictureExport.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Opening a map may write to the ROM (a border too large for the editor is
// made 2 x 2 as it is loaded); pictures never change the file, so the
// commands work on a copy.
bool OpenCopy(CliSession& cli, QTemporaryDir& temp, const QString& rom) {
    const QString copy = temp.path() + "/" + QFileInfo(rom).fileName();
    if (!QFileInfo(rom).isFile() || !temp.isValid() || !QFile::copy(rom, copy)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(rom));
        return false;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    if (!cli.OpenRom(copy))
        return false;
    MapListBuilder::BuildMapList(cli.S());
    return true;
}
} // namespace

int RunRenderCommand(const QStringList& given) {
    QStringList args = given;
    const bool permissions = args.removeAll("--permissions") > 0;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tolbrek-cli render ROM BANK.MAP OUT.png [--permissions]\n");
        return 2;
    }
    QTemporaryDir temp;
    CliSession cli;
    if (!OpenCopy(cli, temp, args[0]))
        return 1;
    Session& s = cli.S();
    const MapRef ref = MapRef::Parse(args[1]);
    if (!ref.Valid) {
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"));
        return 2;
    }
    if (!Maps::MapExists(s, ref.Bank, ref.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"));
        return 1;
    }
    Maps::MapOeffnen(s, ref.Text(), true);
    if (s.CurrentMapRef != ref.Text() || s.LoadedMap.HeaderOffset == 0 || !s.LoadedMap.CellsRead) {
        std::fprintf(stderr, "Map %s has no cells to draw\n", qPrintable(ref.Text()));
        return 1;
    }
    if (!SavePictureFile(MapPictureFiles::RenderOpenMap(s, permissions), args[2])) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}

int RunRenderAllCommand(const QStringList& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tolbrek-cli render-all ROM DIR\n");
        return 2;
    }
    QTemporaryDir temp;
    CliSession cli;
    if (!OpenCopy(cli, temp, args[0]))
        return 1;
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(cli.S(), args[1]);
    std::printf("%d maps rendered in %lld ms", r.Rendered, static_cast<long long>(r.Milliseconds));
    if (r.Failed > 0)
        std::printf(", %d could not be rendered", r.Failed);
    std::printf("\n");
    return r.Failed == 0 ? 0 : 1;
}
