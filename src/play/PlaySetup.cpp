#include "play/PlaySetup.h"

#include "rom/UiText.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The largest battery save of the games: a 128 KiB flash chip.
constexpr qint64 LargestSave = 128 * 1024;
} // namespace

QString DefaultSavePath(const QString& romPath) {
    const QFileInfo info(romPath);
    return info.path() + "/" + info.completeBaseName() + ".sav";
}

QString TestSavePath(const QString& romPath) {
    const QFileInfo info(romPath);
    return info.path() + "/" + info.completeBaseName() + ".test.sav";
}

QString MissingSaveText(const QString& path, const UiText& texts) {
    return texts("ImSpiel", "2", "Zum Testen im Spiel wird ein Spielstand dieses Spiels gebraucht:") + " " +
           path + "\n" +
           texts("ImSpiel", "3", "Spiele einmal in einem Emulator bis zur ersten Stadt und speichere dort.");
}

std::optional<PlayAddresses> PlayAddressesFor(const QByteArray& image, const IniFile& profile,
                                              const UiText& texts, QString& why) {
    const QString section = PlaySectionName(image);
    QString missing;
    std::optional<PlayAddresses> found = ReadPlayAddresses(profile, section, missing);
    if (!found) {
        why = texts("ImSpiel", "1",
                    "Für dieses Spiel kennt das Profil die Adressen zum Testen im Spiel nicht:") +
              " [" + section + "]";
        if (!missing.isEmpty())
            why += " " + missing;
    }
    return found;
}

std::optional<PlaySetup> PreparePlay(const QByteArray& image, const QString& savePath, const IniFile& profile,
                                     const UiText& texts, QString& error) {
    PlaySetup setup;
    const std::optional<PlayAddresses> addresses = PlayAddressesFor(image, profile, texts, error);
    if (!addresses)
        return std::nullopt;
    setup.Addresses = *addresses;
    setup.Rom = image;
    setup.SavePath = savePath;
    QFile save(savePath);
    if (!save.exists()) {
        error = MissingSaveText(savePath, texts);
        return std::nullopt;
    }
    if (!save.open(QIODevice::ReadOnly) || save.size() > LargestSave) {
        error = texts("ImSpiel", "5", "Dieser Spielstand kann nicht gelesen werden:") + " " + savePath;
        return std::nullopt;
    }
    setup.Save = save.readAll();
    return setup;
}
