#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CopyOption.h"
#include "cli/RomWriteTarget.h"
#include "exchange/JsonDuplicates.h"
#include "exchange/MapApply.h"
#include "maps/MapListBuilder.h"
#include "maps/MapResave.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {
// One map object, or one per line as "dump all" prints them.
bool ReadMaps(const QString& file, std::vector<QJsonObject>& maps) {
    const QFileInfo info(file);
    if (info.isDir()) {
        std::fprintf(stderr, "%s is a folder, not a file of map objects; nothing was written\n",
                     qPrintable(file));
        return false;
    }
    // Larger than the dump of every map of the largest cartridge: not read.
    constexpr qint64 Largest = 256 * 1024 * 1024;
    if (info.size() > Largest) {
        std::fprintf(stderr, "%s is larger than 256 MiB, more than any dump; nothing was written\n",
                     qPrintable(file));
        return false;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
        return false;
    }
    const QByteArray text = in.readAll();
    if (text.trimmed().isEmpty()) {
        std::fprintf(stderr, "%s holds no map object; nothing was written\n", qPrintable(file));
        return false;
    }
    const QString twice = FirstDuplicateKey(text);
    if (!twice.isEmpty()) {
        std::fprintf(stderr, "%s gives the key \"%s\" twice in one object; nothing was written\n",
                     qPrintable(file), qPrintable(twice));
        return false;
    }
    QJsonParseError whole;
    const QJsonDocument single = QJsonDocument::fromJson(text, &whole);
    if (whole.error == QJsonParseError::NoError && single.isObject()) {
        maps.push_back(single.object());
        return true;
    }
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument line = QJsonDocument::fromJson(lines[i], &error);
        if (error.error != QJsonParseError::NoError || !line.isObject()) {
            std::fprintf(stderr, "%s line %lld: not a map object (%s); nothing was written\n",
                         qPrintable(file), static_cast<long long>(i + 1),
                         qPrintable(error.error != QJsonParseError::NoError ? error.errorString()
                                                                            : QString("not an object")));
            return false;
        }
        maps.push_back(line.object());
    }
    return true;
}

// Applies every map; gives the number of maps refused.
int ApplyAll(CliSession& cli, const std::vector<QJsonObject>& maps, bool dryRun, int& changedMaps) {
    cli.SearchFreeSpaceAutomatically();
    Session& s = cli.S();
    QTextStream out(stdout);
    int refused = 0;
    changedMaps = 0;
    for (const QJsonObject& map : maps) {
        const MapApply::Outcome outcome = MapApply::ApplyMap(s, map, dryRun);
        for (const QString& error : outcome.Errors)
            std::fprintf(stderr, "%s\n", qPrintable(error));
        // A refused map enters neither changedMaps nor the dry-run list. With one map refused, one
        // identical to the ROM and one changed, the result is 1 and changedMaps is 1.
        if (!outcome.Errors.isEmpty()) {
            std::fprintf(stderr, "%s: nothing of this map was written\n", qPrintable(outcome.Ref));
            ++refused;
            continue;
        }
        if (!outcome.Changes.empty())
            ++changedMaps;
        if (dryRun)
            for (const MapApply::FieldChange& c : outcome.Changes)
                out << outcome.Ref << " " << c.Field << ": " << c.Old << " -> " << c.New << "\n";
    }
    return refused;
}
} // namespace

int RunApplyCommand(const QStringList& args) {
    QStringList rest = args;
    const bool dryRun = rest.removeAll("--dry-run") > 0;
    QString copy;
    if (!TakeCopyOption(rest, copy) || rest.size() != 2) {
        std::fprintf(stderr,
                     "usage: tolbrek-cli apply ROM FILE.json [--to COPY] [--dry-run]\n"
                     "  writes the maps of FILE (as dump prints them) back into the ROM, or into\n"
                     "  COPY; --dry-run lists what would change and writes nothing (not even COPY)\n");
        return 2;
    }
    std::vector<QJsonObject> maps;
    if (!ReadMaps(rest[1], maps))
        return 1;

    CliSession cli;
    int changedMaps = 0;
    if (dryRun) {
        if (!cli.OpenRomCopy(rest[0]))
            return 1;
        const int refused = ApplyAll(cli, maps, true, changedMaps);
        QTextStream(stdout) << changedMaps << " maps would change; nothing was written\n";
        return refused == 0 ? 0 : 1;
    }
    return RomWriteTarget::Run(cli, rest[0], copy, [&] {
        const int refused = ApplyAll(cli, maps, false, changedMaps);
        QTextStream(stdout) << changedMaps << " maps changed, " << cli.S().Rom.PendingChangedBytes()
                            << " bytes changed\n";
        return refused == 0 ? 0 : 1;
    });
}
