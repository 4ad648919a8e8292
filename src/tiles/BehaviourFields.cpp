/*
 * Translates a block's behaviour bytes to and from two-digit hex texts, and reads or replaces the
 * layer type inside the layer byte. The functions share no changing state; the game family passed
 * in decides which bytes take part, which bits hold the layer type and which language section is
 * named.
 */
#include "tiles/BehaviourFields.h"

#include "rom/Conversions.h"

#include <algorithm>

namespace BehaviourFields {

namespace {
bool ParseByte(const QString& text, uint8_t& value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok, 16);
    // Signs and longer texts are refused although toInt accepts them; two hex digits reach at most
    // FF, so the cast loses nothing.
    if (!ok || t.size() > 2 || t.startsWith('-') || t.startsWith('+'))
        return false;
    value = static_cast<uint8_t>(v);
    return true;
}
} // namespace

Texts TextsOf(const BlockBehaviour& b, GameFamily family) {
    Texts t;
    t.Aufgaben = Hex(b.Aufgaben, 2);
    t.Hintergrund = Hex(b.Hintergrund, 2);
    if (family == GameFamily::FRLG) {
        t.Aufgaben2 = Hex(b.Aufgaben2, 2);
        t.Hintergrund2 = Hex(b.Hintergrund2, 2);
    }
    return t;
}

bool Parse(const Texts& t, GameFamily family, BlockBehaviour& b) {
    // Filled apart from b, so one bad field leaves the caller's bytes as they were.
    BlockBehaviour parsed;
    if (!ParseByte(t.Aufgaben, parsed.Aufgaben) || !ParseByte(t.Hintergrund, parsed.Hintergrund))
        return false;
    if (family == GameFamily::FRLG &&
        (!ParseByte(t.Aufgaben2, parsed.Aufgaben2) || !ParseByte(t.Hintergrund2, parsed.Hintergrund2)))
        return false;
    b = parsed;
    return true;
}

const std::vector<int>& KnownLayerValues(GameFamily family) {
    static const std::vector<int> rse = {0x00, 0x10, 0x20};
    static const std::vector<int> frlg = {0x00, 0x01, 0x02, 0x20, 0x21, 0x22, 0x40, 0x41, 0x42};
    return family == GameFamily::FRLG ? frlg : rse;
}

bool IsKnownLayerValue(GameFamily family, int value) {
    const auto& known = KnownLayerValues(family);
    return std::find(known.begin(), known.end(), value) != known.end();
}

QString BehaviourSection(GameFamily family) {
    return QString("Verhalten_") + FamilyName(family);
}

QString LayerSection(GameFamily family) {
    return QString("Hintergrund_") + FamilyName(family);
}

int LayerTypeOf(GameFamily family, int layerByte) {
    return family == GameFamily::FRLG ? (layerByte >> 5) & 3 : (layerByte >> 4) & 3;
}

// Clears the two layer bits and sets the new ones, keeping the others: FRLG 0x41 with type 1
// becomes 0x01 | 0x20 = 0x21.
int WithLayerType(GameFamily family, int layerByte, int layerType) {
    if (family == GameFamily::FRLG)
        return (layerByte & ~0x60) | ((layerType & 3) << 5);
    return (layerByte & ~0x30) | ((layerType & 3) << 4);
}

} // namespace BehaviourFields
