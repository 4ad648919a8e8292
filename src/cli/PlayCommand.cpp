#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "play/GameEngine.h"
#include "play/KeyScript.h"
#include "play/PlayProcedure.h"
#include "play/PlaySetup.h"

#include <QFile>
#include <cstdio>

namespace {
// Takes "--name VALUE" out of args; false when the value is missing.
bool TakeOption(QStringList& args, const QString& name, QString& value) {
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    value = args[at + 1];
    args.remove(at, 2);
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tolbrek-cli play ROM BANK.MAP X Y [--save FILE.sav] [--frames N] [--shot OUT.png] "
                 "[--keys FILE]\n");
    return 2;
}
} // namespace

int RunPlayCommand(const QStringList& given) {
    QStringList args = given;
    QString savePath, framesText = "0", shotPath, keysPath;
    if (!TakeOption(args, "--save", savePath) || !TakeOption(args, "--frames", framesText) ||
        !TakeOption(args, "--shot", shotPath) || !TakeOption(args, "--keys", keysPath) || args.size() != 4)
        return Usage();
    bool ok = false;
    const int frames = framesText.toInt(&ok);
    bool xOk = false, yOk = false;
    PlayPlace target;
    target.X = args[2].toInt(&xOk);
    target.Y = args[3].toInt(&yOk);
    if (!ok || frames < 0 || !xOk || !yOk)
        return Usage();

    std::vector<TimedKeys> script;
    if (!keysPath.isEmpty()) {
        QFile file(keysPath);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "Cannot read %s\n", qPrintable(keysPath));
            return 1;
        }
        QString error;
        const auto parsed = ParseKeyScript(QString::fromUtf8(file.readAll()), error);
        if (!parsed) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(keysPath), qPrintable(error));
            return 1;
        }
        script = *parsed;
    }

    CliSession cli;
    if (!cli.OpenRomCopy(args[0]))
        return 1;
    Session& s = cli.S();
    MapRef ref;
    int status = 0;
    if (!cli.ExistingMap(args[1], ref, status))
        return status;
    target.Bank = ref.Bank;
    target.Map = ref.Map;
    // The game gets the file as it is; opening the map below may repair the private copy.
    const QByteArray image = s.Rom.ReadBytes(0, s.Rom.FileSize, true);
    Maps::OpenMap(s, ref.Text());
    const LoadedMap& m = s.LoadedMap;
    if (s.CurrentMapRef != ref.Text() || target.X < 0 || target.Y < 0 || target.X >= m.MapWidth ||
        target.Y >= m.MapHeight) {
        std::fprintf(stderr, "%d,%d is not a cell of map %s (%d x %d cells)\n", target.X, target.Y,
                     qPrintable(ref.Text()), m.MapWidth, m.MapHeight);
        return 1;
    }

    QString error;
    const std::optional<PlaySetup> setup = PreparePlay(
        image, savePath.isEmpty() ? DefaultSavePath(args[0]) : savePath, s.ProfileIni, s.Texts, error);
    if (!setup) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    GameEngine engine;
    PlayProcedure play(engine);
    play.Start(setup->Rom, setup->Save, setup->Addresses, target);
    if (play.RunUntilEntered() != PlayPhase::Running) {
        std::fprintf(stderr, "%s\n", qPrintable(PlayFailureText(play.Failure(), target, s.Texts)));
        return 1;
    }
    for (int frame = 0; frame < frames; ++frame) {
        play.SetPlayerKeys(KeysAt(script, frame));
        play.Step();
    }
    if (!shotPath.isEmpty() && !engine.Screen().save(shotPath, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(shotPath));
        return 1;
    }
    const PlayPlace place = play.Place();
    std::printf("%s\n", qPrintable(place.Text()));
    return place.Bank == target.Bank && place.Map == target.Map ? 0 : 1;
}
