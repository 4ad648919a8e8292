#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/LayoutArgument.h"
#include "gfx/MapPictureFiles.h"
#include "gfx/PictureExport.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

int RunRenderCommand(const QStringList& given) {
    QStringList args = given;
    MapPictureFiles::Layers layers;
    layers.Permissions = args.removeAll("--permissions") > 0;
    layers.Events = args.removeAll("--events") > 0;
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tolbrek-cli render ROM BANK.MAP|layout:N OUT.png [--permissions] [--events]\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    int status = 0;
    // What is drawn: "Map 3.1" or "Layout 12".
    QString what;
    bool opened = true;
    if (LayoutArgument::Given(args[1])) {
        if (!LayoutArgument::Open(s, args[1], status))
            return status;
        what = "Layout " + QString::number(s.LoadedMap.LayoutNumber);
    } else {
        MapRef ref;
        if (!cli.ExistingMap(args[1], ref, status))
            return status;
        Maps::OpenMap(s, ref.Text());
        what = "Map " + ref.Text();
        opened = s.CurrentMapRef == ref.Text() && s.LoadedMap.HeaderOffset != 0;
    }
    const LoadedMap& m = s.LoadedMap;
    if (!opened || !m.CellsRead) {
        std::fprintf(stderr, "%s has no cells to draw\n", qPrintable(what));
        return 1;
    }
    if (m.MapWidth == 0 || m.MapHeight == 0) {
        std::fprintf(stderr, "%s has no picture: it is %d x %d cells\n", qPrintable(what), m.MapWidth,
                     m.MapHeight);
        return 1;
    }
    const bool png = QFileInfo(args[2]).suffix().compare("png", Qt::CaseInsensitive) == 0;
    if (png && std::max<int>(m.MapWidth, m.MapHeight) * 16 > PngSideLimit) {
        std::fprintf(stderr, "%s is %d x %d pixels; a PNG picture has at most %d pixels a side\n",
                     qPrintable(what), m.MapWidth * 16, m.MapHeight * 16, PngSideLimit);
        return 1;
    }
    const QImage picture = MapPictureFiles::RenderOpenMap(s, layers);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s is too large to draw as one picture\n", qPrintable(what));
        return 1;
    }
    if (!SavePictureFile(picture, args[2])) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}

int RunRenderAllCommand(const QStringList& given) {
    QStringList args = given;
    MapPictureFiles::Layers layers;
    layers.Events = args.removeAll("--events") > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tolbrek-cli render-all ROM DIR [--events]\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    const MapPictureFiles::RenderAllResult r = MapPictureFiles::RenderAllMaps(cli.S(), args[1], layers);
    std::printf("%d maps rendered in %lld ms", r.Rendered, static_cast<long long>(r.Milliseconds));
    if (r.Failed > 0)
        std::printf(", %d could not be rendered", r.Failed);
    std::printf("\n");
    return r.Failed == 0 ? 0 : 1;
}
