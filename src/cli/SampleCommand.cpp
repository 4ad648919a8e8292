#include "cli/Commands.h"

#include <cstdio>

// Placeholder until the sample builder lands.
int RunSampleCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tolbrek-cli sample OUT.gba\n");
        return 2;
    }
    return 0;
}
