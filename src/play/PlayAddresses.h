#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

class IniFile;

// Where a game keeps what the play procedure reads and writes, from the game
// profile: section "ImSpiel:" + game code (with language letter) + ":" +
// revision, e.g. [ImSpiel:BPEE:0]. A hack whose code moved sets its own.
struct PlayAddresses {
    uint32_t MainState = 0;         // its word at +4 is callback 2
    uint32_t SaveBlock1Pointer = 0; // 0: save block 1 is fixed at SaveBlock1
    uint32_t SaveBlock1 = 0;
    uint32_t WarpDestination = 0;
    uint32_t LastUsedWarp = 0;
    uint32_t CurrentMapHeader = 0;
    uint32_t LoadMapCallback = 0; // even ROM addresses; callback 2 holds them plus one
    uint32_t OverworldCallback = 0;
};

// The game's section name, from the cartridge header of the image.
QString PlaySectionName(const QByteArray& rom);

// The addresses of that section; nullopt, with the first key that is missing
// or not an address in missingKey (empty when the whole section is), when
// the profile does not have them.
std::optional<PlayAddresses> ReadPlayAddresses(const IniFile& profile, const QString& section,
                                               QString& missingKey);
