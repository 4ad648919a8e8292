/*
 * Converts between the numbers stored in event records and the values the panels show, and looks
 * up secret base maps in the ROM. The functions keep no state of their own.
 */
#include "events/EventFields.h"

#include "app/Session.h"
#include "rom/Conversions.h"
#include "rom/Errors.h"

namespace EventFields {

QString ScriptText(uint32_t pointer) {
    return "$" + Hex6(pointer & 0xFFFFFF);
}

uint32_t ParseScript(const QString& input) {
    const QString text = input.trimmed();
    bool ok = false;
    const qulonglong value =
        text.startsWith('$') ? text.mid(1).toULongLong(&ok, 16) : text.toULongLong(&ok, 10);
    // The limit keeps the sum below inside the 0x08 range: "$1A2B3C" gives 0x081A2B3C.
    if (!ok || text.startsWith("$-") || text.startsWith('-') || text.startsWith('+') || value > 0xFFFFFF)
        throw ConversionError(("'" + input + "' is not a valid script offset").toStdString());
    return 0x08000000u + static_cast<uint32_t>(value);
}

int ShownAmount(GameFamily family, uint32_t payload) {
    const int top = static_cast<int>(payload >> 24);
    return family == GameFamily::FRLG ? (top & 0x7F) : top + 1;
}

uint32_t WithAmount(GameFamily family, uint32_t payload, int shown) {
    if (family == GameFamily::FRLG)
        return (payload & 0x80FFFFFFu) | (uint32_t(shown & 0x7F) << 24);
    // A typed 5 is stored as 4. A typed 0 is stored as 0 instead of wrapping to 255, and
    // ShownAmount then gives 1.
    const uint32_t stored = shown != 0 ? uint32_t(shown - 1) & 0xFF : 0;
    return (payload & 0x00FFFFFFu) | (stored << 24);
}

uint32_t WithUnderfoot(uint32_t payload, bool underfoot) {
    return underfoot ? (payload | 0x80000000u) : (payload & 0x7FFFFFFFu);
}

bool IsBerryTree(GameFamily family, int picture, int movementType) {
    return family != GameFamily::FRLG && picture == 60 && movementType == 12;
}

bool SecretBaseMap(Session& s, int id, int& bank, int& map) {
    const RomOffset code = s.Tables.GeheimBasisZuordnung;
    if (s.Rom.Family == GameFamily::FRLG || code == 0)
        return false;
    const RomOffset maps = s.Rom.ReadPointer(code + 48);
    if (maps == 0)
        return false;
    // Ten IDs share one four-byte entry: ID 57 reads entry 5, at offset 20. The bank does not
    // depend on the ID.
    map = s.Rom.ReadByte(maps + (id / 10) * 4);
    bank = s.Rom.ReadByte(code + 34);
    return true;
}

int HexField(const QString& text, int bits) {
    // bits must stay below 32 for the shift to be defined.
    return HexToInt(text) & int((1u << bits) - 1);
}

} // namespace EventFields
