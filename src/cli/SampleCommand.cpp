/*
 * Builds the sample ROM in memory, writes it to the given path and prints its size and number of
 * maps; the status is 1 when the file cannot be written and 2 for a wrong call.
 */
#include "cli/Commands.h"

#include "sample/RomBuilder.h"

#include <cstdio>

// Writes the demo ROM that the README's first command opens.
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
    return 0;
}
