#include "play/PlaySetup.h"

#include "rom/UiText.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 LargestSave = 128 * 1024;
constexpr qint64 LargestRom = 32 * 1024 * 1024;

QByteArray ReadHeader(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(0xC0) : QByteArray();
}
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
    return texts("ImSpiel", "2", "Zum Testen im Spiel wird ein Spielstand dieses Spiels gebraucht:") + " " + path +
           "\n" + texts("ImSpiel", "3", "Spiele einmal in einem Emulator bis zur ersten Stadt und speichere dort.");
}

std::optional<PlayAddresses> PlayAddressesFor(const QString& romPath, const IniFile& profile, const UiText& texts,
                                              QString& why) {
    const QString section = PlaySectionName(ReadHeader(romPath));
    QString missing;
    std::optional<PlayAddresses> found = ReadPlayAddresses(profile, section, missing);
    if (!found) {
        why = texts("ImSpiel", "1", "Für dieses Spiel kennt das Profil die Adressen zum Testen im Spiel nicht:") +
              " [" + section + "]";
        if (!missing.isEmpty())
            why += " " + missing;
    }
    return found;
}

std::optional<PlaySetup> PreparePlay(const QString& romPath, const QString& savePath, const IniFile& profile,
                                     const UiText& texts, QString& error) {
    PlaySetup setup;
    const std::optional<PlayAddresses> addresses = PlayAddressesFor(romPath, profile, texts, error);
    if (!addresses)
        return std::nullopt;
    setup.Addresses = *addresses;

    QFile rom(romPath);
    if (!rom.open(QIODevice::ReadOnly) || rom.size() > LargestRom) {
        error = texts("ImSpiel", "4", "Die ROM kann nicht gelesen werden:") + " " + romPath;
        return std::nullopt;
    }
    setup.Rom = rom.readAll();

    setup.SavePath = savePath.isEmpty() ? DefaultSavePath(romPath) : savePath;
    QFile save(setup.SavePath);
    if (!save.exists()) {
        error = MissingSaveText(setup.SavePath, texts);
        return std::nullopt;
    }
    if (!save.open(QIODevice::ReadOnly) || save.size() > LargestSave) {
        error = texts("ImSpiel", "5", "Dieser Spielstand kann nicht gelesen werden:") + " " + setup.SavePath;
        return std::nullopt;
    }
    setup.Save = save.readAll();
    return setup;
}
