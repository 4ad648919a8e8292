#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapListBuilder.h"
#include "scripts/RomScripts.h"
#include "scripts/ScriptListingText.h"

#include <QTextStream>
#include <cstdio>

namespace {
// "0x08XXXXXX" as the game stores it, or "$XXXXXX" as a file offset; the
// pointer it stands for, when the text is one of the two at all.
bool ParseAddress(const QString& text, uint32_t& pointer) {
    bool ok = false;
    if (text.startsWith('$')) {
        const uint32_t offset = text.mid(1).toUInt(&ok, 16);
        pointer = ScriptImage::CartridgeStart + offset;
        return ok && text.size() > 1 && offset < ScriptImage::CartridgeSpan;
    }
    if (!text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        return false;
    pointer = text.mid(2).toUInt(&ok, 16);
    return ok && text.size() > 2;
}
} // namespace

int RunScriptCommand(const QStringList& args) {
    QStringList rest = args;
    const bool follow = rest.removeAll(QStringLiteral("--follow")) > 0;
    uint32_t pointer = 0;
    if (rest.size() != 2 || !ParseAddress(rest[1], pointer)) {
        std::fprintf(stderr, "usage: tolbrek-cli script ROM ADDRESS [--follow]\n"
                             "  ADDRESS as 0x08XXXXXX or as a file offset $XXXXXX\n");
        return 2;
    }
    CliSession cli;
    if (!cli.OpenRom(rest[0], true))
        return 1;
    Session& s = cli.S();
    // The map list measures the bank table, which the map names in warps need.
    MapListBuilder::BuildMapList(s);
    const RomScripts scripts(s);
    if (!scripts.HasTables()) {
        s.Msg.ShowError(s.Texts("Skriptansicht", "17", "Für dieses Spiel sind keine Skriptbefehle bekannt."));
        return 1;
    }
    if (!scripts.Image().OffsetOf(pointer)) {
        s.Msg.ShowError(s.Texts("Skriptansicht", "16", "Die Adresse %1 liegt nicht im ROM.").arg(rest[1]));
        return 1;
    }
    QTextStream out(stdout);
    out << ScriptListingText::Format(scripts.Decode({pointer}, follow), s.Texts, false);
    return 0;
}
