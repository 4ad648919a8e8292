/*
 * Exports the world map of a ROM as a picture or as JSON. Options are taken out of the arguments
 * first, so that the number of those left shows whether the call is right. WorldMap::Open fills
 * the session's world map state, from which both outputs are made.
 */
#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "gfx/PictureExport.h"
#include "worldmap/WorldMapData.h"
#include "worldmap/WorldMapJson.h"
#include "worldmap/WorldMapPicture.h"

#include <cstdio>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: tolbrek-cli worldmap ROM [--map N] [--layer N] OUT.png\n"
                         "       tolbrek-cli worldmap ROM --json\n");
    return 2;
}

// Takes "--name N" out of args; false when the value is not a number.
bool TakeNumber(QStringList& args, const QString& name, int& value) {
    // A missing option is no error: value keeps the caller's default. From "ROM --map 2 OUT.png"
    // it takes 2 and leaves "ROM OUT.png".
    const int at = int(args.indexOf(name));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    bool ok = false;
    value = args[at + 1].toInt(&ok);
    args.remove(at, 2);
    return ok;
}
} // namespace

int RunWorldMapCommand(const QStringList& given) {
    QStringList args = given;
    const bool json = args.removeAll("--json") > 0;
    int map = 1, layer = 0;
    if (!TakeNumber(args, "--map", map) || !TakeNumber(args, "--layer", layer))
        return Usage();
    if (args.size() != (json ? 1 : 2))
        return Usage();
    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    WorldMap::Open(s);
    if (json) {
        std::printf("%s\n", WorldMapJson::Document(s).toUtf8().constData());
        return 0;
    }
    const WorldMapState& st = s.WorldMap;
    // Maps count from 1 and layers from 0: with 2 maps and 2 layers, map 2 and layer 1 are the
    // last. The limits depend on the game, so they can be tested only after Open.
    if (map < 1 || map > st.MapCount || layer < 0 || layer >= st.Geometry.Layers) {
        std::fprintf(stderr, "This game has %d world map(s) with %d layer(s)\n", st.MapCount,
                     st.Geometry.Layers);
        return 2;
    }
    // The switch has to come before ReadArt and Draw; st refers to the session's own state and so
    // shows the chosen map afterwards.
    WorldMap::SwitchMap(s, map);
    WorldMapPicture::Options options;
    options.TintLayer = layer;
    const QImage picture = WorldMapPicture::Draw(WorldMapPicture::ReadArt(s), st, options);
    if (!SavePictureFile(picture, args[1])) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
