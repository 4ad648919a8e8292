#include "cli/LayoutArgument.h"

#include "app/Session.h"
#include "maps/MapOpening.h"

#include <cstdio>

namespace LayoutArgument {

namespace {
const QString Prefix = "layout:";
}

bool Given(const QString& text) {
    return text.startsWith(Prefix);
}

bool Open(Session& s, const QString& text, int& status) {
    bool ok = false;
    const int number = Given(text) ? text.mid(Prefix.size()).toInt(&ok, 10) : 0;
    if (!ok) {
        std::fprintf(stderr, "%s: expected layout:N with N a number\n", qPrintable(text));
        status = 2;
        return false;
    }
    if (number < 1 || number > s.FooterCount) {
        std::fprintf(stderr, "There is no layout %d: the layout table has %d entries\n", number,
                     s.FooterCount);
        status = 1;
        return false;
    }
    // The opening says why an entry cannot be opened.
    if (!Maps::OpenLayout(s, number) || s.LoadedMap.LayoutNumber != number) {
        status = 1;
        return false;
    }
    return true;
}

bool OpenedWhole(const Session& s) {
    const LoadedMap& m = s.LoadedMap;
    return m.LayoutNumber != 0 && m.FooterValid && m.CellsRead;
}

} // namespace LayoutArgument
