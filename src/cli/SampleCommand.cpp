#include "cli/Commands.h"

#include "play/PlaySetup.h"
#include "sample/PlayTestProgram.h"
#include "sample/RomBuilder.h"

#include <QFile>
#include <cstdio>

// Writes the demo ROM that the README's first command opens, and beside it a
// battery save of its test game (the player in the middle of the town), so
// that testing in the game works out of the box. An existing save is kept.
int RunSampleCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tolbrek-cli sample OUT.gba\n");
        return 2;
    }
    const BuiltRom rom = RomBuilder::SampleRom().Build();
    if (!rom.WriteFile(args.front())) {
        std::fprintf(stderr, "Error: cannot write %s\n", qPrintable(args.front()));
        return 1;
    }
    std::printf("%s: %lld bytes, %d maps\n", qPrintable(args.front()),
                static_cast<long long>(rom.Image.size()), static_cast<int>(rom.Maps.size()));
    const QString savePath = DefaultSavePath(args.front());
    if (QFile::exists(savePath))
        return 0;
    const BuiltMap& town = rom.Map(0, 0);
    const int width = static_cast<int>(rom.U32(town.Footer));
    const int height = static_cast<int>(rom.U32(town.Footer + 4));
    QFile save(savePath);
    if (!save.open(QIODevice::WriteOnly) ||
        !save.write(PlayTestProgram::Save(0, 0, width / 2, height / 2)) || !save.flush()) {
        std::fprintf(stderr, "Error: cannot write %s\n", qPrintable(savePath));
        return 1;
    }
    std::printf("%s: the test game's save\n", qPrintable(savePath));
    return 0;
}
