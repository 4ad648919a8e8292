#include "cli/Commands.h"

#include <cstdio>

int RunInfoCommand(const QStringList& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tolbrek-cli info ROM\n");
        return 2;
    }
    return 0;
}
