#include "play/PlayAddresses.h"

#include "rom/IniFile.h"

namespace {
// An address as the profile writes it: 0x or $ before hex digits.
std::optional<uint32_t> ParseAddress(const QString& text) {
    QString digits = text.trimmed();
    if (digits.startsWith("0x", Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (digits.startsWith('$'))
        digits = digits.mid(1);
    bool ok = false;
    const uint32_t value = digits.toUInt(&ok, 16);
    if (!ok || digits.isEmpty())
        return std::nullopt;
    return value;
}

bool InRam(uint32_t a) {
    return (a >= 0x02000000 && a < 0x02040000) || (a >= 0x03000000 && a < 0x03008000);
}
bool InRom(uint32_t a) {
    return a >= 0x08000000 && a < 0x0A000000 && a % 2 == 0;
}
} // namespace

QString PlaySectionName(const QByteArray& rom) {
    if (rom.size() <= 0xBC)
        return {};
    return "ImSpiel:" + QString::fromLatin1(rom.mid(0xAC, 4)) + ":" +
           QString::number(static_cast<uint8_t>(rom[0xBC]));
}

std::optional<PlayAddresses> ReadPlayAddresses(const IniFile& profile, const QString& section,
                                               QString& missingKey) {
    missingKey.clear();
    if (section.isEmpty() || !profile.SectionExists(section))
        return std::nullopt;
    PlayAddresses a;
    struct Field {
        const char* Key;
        uint32_t* Value;
        bool (*Valid)(uint32_t);
    };
    const Field fields[] = {
        {"Hauptzustand", &a.MainState, InRam},          {"WarpZiel", &a.WarpDestination, InRam},
        {"LetzterWarp", &a.LastUsedWarp, InRam},        {"AktuellerMapHeader", &a.CurrentMapHeader, InRam},
        {"MapLadeCallback", &a.LoadMapCallback, InRom}, {"OberweltCallback", &a.OverworldCallback, InRom},
    };
    for (const Field& f : fields) {
        const std::optional<uint32_t> value = ParseAddress(profile.ReadString(section, f.Key));
        if (!value || !f.Valid(*value)) {
            missingKey = f.Key;
            return std::nullopt;
        }
        *f.Value = *value;
    }
    // Save block 1 either moves (read through the pointer) or is fixed.
    const std::optional<uint32_t> pointer = ParseAddress(profile.ReadString(section, "SaveBlock1Zeiger"));
    const std::optional<uint32_t> fixed = ParseAddress(profile.ReadString(section, "SaveBlock1"));
    if (pointer && InRam(*pointer))
        a.SaveBlock1Pointer = *pointer;
    else if (fixed && InRam(*fixed))
        a.SaveBlock1 = *fixed;
    else {
        missingKey = "SaveBlock1Zeiger";
        return std::nullopt;
    }
    return a;
}
