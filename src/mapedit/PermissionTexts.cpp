/*
 * Supplies one description line for each of the 64 permission values, first from the built-in
 * texts, later from the open language file, and looks lines up by value.
 */
#include "mapedit/PermissionTexts.h"

#include "app/Session.h"
#include "rom/Conversions.h"

namespace PermissionTexts {

QStringList BuiltIn() {
    QStringList texts;
    for (int v = 0; v < 64; ++v)
        texts << Hex(v, 2) + "=???";
    texts[0x00] = "00=Durchlassigkeit immer";
    texts[0x01] = "01=fest keine Durchlassigkeit";
    texts[0x02] = "02=fest keine Durchlassigkeit";
    texts[0x03] = "03=fest keine Durchlassigkeit";
    texts[0x04] = "04=Nur mit Surfer begehbar";
    texts[0x0C] = "0C=Mit allen Dingen Begehbar";
    texts[0x10] = "10=Oben begehbar(alles) unten nicht";
    texts[0x3C] = "3C=Oben und Unten begehbar(alles)";
    return texts;
}

void Refill(Session& s) {
    if (!s.Texts.IsFileOpen())
        return;
    QStringList texts;
    for (int v = 0; v < 64; ++v)
        texts << s.Texts("GehDaten", Hex(v, 2), "???");
    s.MapEdit.Werte = texts;
}

QString Of(const Session& s, int value) {
    // The size check also covers a list that has not been filled yet: every value then gives an
    // empty text.
    return value >= 0 && value < s.MapEdit.Werte.size() ? s.MapEdit.Werte[value] : QString();
}

} // namespace PermissionTexts
