#include "scripts/ScriptNames.h"

#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapJson.h"
#include "maps/MapTables.h"

#include <QRegularExpression>

SessionScriptNames::SessionScriptNames(Session& session) : S(session) {}

QString SessionScriptNames::Item(int number) const {
    // Entry 0 is the "no item" line; the others read "NAME (XXXX)".
    if (number <= 0 || number >= S.ItemNameList.size())
        return {};
    static const QRegularExpression numberSuffix(QStringLiteral(" \\([0-9A-F]{4}\\)$"));
    return QString(S.ItemNameList[number]).remove(numberSuffix);
}

QString SessionScriptNames::Species(int number) const {
    // Entry 0 is the "please choose" text.
    return number > 0 && number < S.PokemonNameList.size() ? S.PokemonNameList[number] : QString();
}

QString SessionScriptNames::Map(int bank, int map) const {
    const RomOffset header = MapHeaderScan::HeaderOf(S, bank, map);
    if (header == 0)
        return {};
    const QByteArray bytes = MapTables::QuietRead(S.Rom, header + 0x14, 1);
    return bytes.size() == 1 ? MapJson::ListedName(S, uint8_t(bytes[0])) : QString();
}
