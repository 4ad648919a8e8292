#include "app/InfoOptions.h"

#include <cstdio>
#include <cstring>

namespace InfoOptions {

int Answer(int argc, char** argv, const char* program, const char* usage) {
    if (argc < 2)
        return -1;
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (std::strcmp(option, "--version") == 0) {
        std::printf("%s %s\n", program, TOLBREK_VERSION);
        return 0;
    }
    return -1;
}

} // namespace InfoOptions
