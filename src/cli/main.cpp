#include "app/HeadlessEnvironment.h"
#include "cli/Commands.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <map>

namespace {
void Usage() {
    std::fprintf(stderr, "usage: tolbrek-cli COMMAND ...\n"
                         "  info ROM                       ROM identification and table offsets\n"
                         "  sample OUT.gba                 write the sample ROM\n"
                         "  list ROM                       the maps in bank order and the table counters\n"
                         "  dump ROM BANK.MAP|all          maps as JSON, one object per line\n"
                         "  resave ROM [--to COPY]         open and save every map, report changed bytes\n"
                         "  apply ROM FILE.json [--to COPY] [--dry-run]\n"
                         "                                 write maps back from their dump objects\n"
                         "  export ROM BANK.MAP OUT.map    the map as OUT.map and its events as OUT.evt\n"
                         "  insert ROM IN.map BANK[.MAP] [--replace] [--to COPY]\n"
                         "                                 IN.map and IN.evt as a new map of BANK, or in place of BANK.MAP\n"
                         "  relocate ROM TABLE --reserve N [--to COPY]\n"
                         "                                 move banks, maps:BANK, footers or wild to free\n"
                         "                                 space with N reserved entries\n"
                         "  render ROM BANK.MAP OUT.png [--permissions]\n"
                         "                                 the map picture (or its permission overlay)\n"
                         "  render-all ROM DIR             every map as DIR/bank.map.png\n"
                         "  tileset ROM BANK.MAP primary|secondary FILE [--import [--to COPY]]\n"
                         "                                 a tileset's tiles as a picture, or a picture into it\n"
                         "  blocks ROM BANK.MAP primary|secondary FILE.bvd [--import [--to COPY]]\n"
                         "                                 a tileset's blocks as a block file, or one into it\n"
                         "  worldmap ROM [--map N] [--layer N] OUT.png\n"
                         "                                 the region map with its grid and tint\n"
                         "  worldmap ROM --json            the region map's squares and names as JSON\n"
                         "  play ROM BANK.MAP X Y [--save FILE.sav] [--frames N] [--shot OUT.png] [--keys FILE]\n"
                         "                                 run the game into BANK.MAP at X,Y from the save, N more\n"
                         "                                 frames, the screen as OUT.png; prints BANK.MAP X,Y\n");
}
} // namespace

int main(int argc, char** argv) {
    // Pictures need QtGui, but no display: the offscreen platform is enough.
    PrepareHeadlessEnvironment();
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        Usage();
        return 2;
    }
    const QString command = args.takeFirst();
    const std::map<QString, int (*)(const QStringList&)> commands = {
        {"info", RunInfoCommand},
        {"sample", RunSampleCommand},
        {"list", RunListCommand},
        {"dump", RunDumpCommand},
        {"resave", RunResaveCommand},
        {"apply", RunApplyCommand},
        {"export", RunExportCommand},
        {"insert", RunInsertCommand},
        {"relocate", RunRelocateCommand},
        {"render", RunRenderCommand},
        {"render-all", RunRenderAllCommand},
        {"tileset", RunTilesetCommand},
        {"blocks", RunBlocksCommand},
        {"worldmap", RunWorldMapCommand},
        {"play", RunPlayCommand},
    };
    const auto found = commands.find(command);
    if (found == commands.end()) {
        Usage();
        return 2;
    }
    try {
        return found->second(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Error: %s\n", e.what());
        return 1;
    }
}
