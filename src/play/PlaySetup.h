#pragma once

#include "play/PlayAddresses.h"

#include <QByteArray>
#include <QString>
#include <optional>

class IniFile;
class UiText;

// What one run of the game needs: the image, the user's battery save, and
// the game's addresses.
struct PlaySetup {
    QByteArray Rom;
    QByteArray Save;
    QString SavePath;
    PlayAddresses Addresses;
};

// The save an emulator keeps beside the image: the same name with ".sav".
QString DefaultSavePath(const QString& romPath);
// Where a run's own save is kept, when it is: the same name with ".test.sav".
QString TestSavePath(const QString& romPath);

// What the user reads when the save at path is missing.
QString MissingSaveText(const QString& path, const UiText& texts);

// The game's addresses for an image (its cartridge header is enough);
// without them, the text that says why (the play command is then disabled).
std::optional<PlayAddresses> PlayAddressesFor(const QByteArray& image, const IniFile& profile,
                                              const UiText& texts, QString& why);

// The image as the editor has it, with the save read from savePath (only
// read) and the addresses; nullopt with the text for the user when
// something is missing.
std::optional<PlaySetup> PreparePlay(const QByteArray& image, const QString& savePath, const IniFile& profile,
                                     const UiText& texts, QString& error);
