#include "app/HeadlessEnvironment.h"
#include "app/InfoOptions.h"
#include "cli/Commands.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <map>

namespace {
const char UsageText[] =
    "usage: tolbrek-cli COMMAND ...\n"
    "       tolbrek-cli --help | --version\n"
    "  info ROM                       ROM identification and table offsets\n"
    "  sample OUT.gba                 write the sample ROM\n"
    "  list ROM                       the maps in bank order, the table counters, the layouts\n"
    "  dump ROM BANK.MAP|all          maps as JSON, one object per line\n"
    "  dump ROM layout:N|layouts      layouts of the layout table (N from 1) as JSON\n"
    "  resave ROM [--to COPY]         open and save every map, report changed bytes\n"
    "  apply ROM FILE.json [--to COPY] [--dry-run]\n"
    "                                 write maps and layouts back from their dump objects\n"
    "  export ROM BANK.MAP OUT.map    the map as OUT.map and its events as OUT.evt\n"
    "  insert ROM IN.map BANK[.MAP] [--replace] [--to COPY]\n"
    "                                 IN.map and IN.evt as a new map of BANK, or in place of BANK.MAP\n"
    "  relocate ROM TABLE --reserve N [--to COPY]\n"
    "                                 move banks, maps:BANK, footers or wild to free\n"
    "                                 space with N reserved entries\n"
    "  render ROM BANK.MAP|layout:N OUT.png [--permissions] [--events]\n"
    "                                 the map or layout picture (or its permission overlay),\n"
    "                                 with its events as the events page draws them\n"
    "  render-all ROM DIR [--events]  every map as DIR/bank.map.png\n"
    "  tileset ROM BANK.MAP primary|secondary FILE [--import [--to COPY]]\n"
    "                                 a tileset's tiles as a picture, or a picture into it\n"
    "  blocks ROM BANK.MAP primary|secondary FILE.bvd [--import [--to COPY]]\n"
    "                                 a tileset's blocks as a block file, or one into it\n"
    "  worldmap ROM [--map N] [--layer N] OUT.png\n"
    "                                 the region map with its grid and tint\n"
    "  worldmap ROM --json            the region map's squares and names as JSON\n"
    "  find-block ROM TILESET BLOCK   the maps that use a block: BANK.MAP CELLS per line\n"
    "  replace-block ROM TILESET FROM TO [--maps BANK.MAP,...] [--to COPY] [--dry-run]\n"
    "                                 a block replaced by another in every map of its tileset\n"
    "  paste ROM BANK.MAP X Y PIECE.json [--to COPY]\n"
    "                                 a piece of cells (as the clipboard holds it) into a map\n"
    "  script ROM ADDRESS [--follow]  the script at ADDRESS (0x08XXXXXX or $XXXXXX) with its\n"
    "                                 texts; --follow: every script it reaches\n"
    "  play ROM BANK.MAP X Y [--save FILE.sav] [--frames N] [--shot OUT.png] [--keys FILE]\n"
    "                                 run the game into BANK.MAP at X,Y from the save, N more\n"
    "                                 frames, the screen as OUT.png; prints BANK.MAP X,Y\n";

void Usage() {
    std::fputs(UsageText, stderr);
}
} // namespace

int main(int argc, char** argv) {
    if (const int status = InfoOptions::Answer(argc, argv, "tolbrek-cli", UsageText); status >= 0)
        return status;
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
        {"find-block", RunFindBlockCommand},
        {"replace-block", RunReplaceBlockCommand},
        {"paste", RunPasteCommand},
        {"script", RunScriptCommand},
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
