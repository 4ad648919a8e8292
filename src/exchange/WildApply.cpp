#include "exchange/WildApply.h"

#include "app/Session.h"
#include "exchange/JsonNumbers.h"
#include "wild/ChangeWildEntry.h"
#include "wild/WildEditing.h"
#include "wild/WildPokemonHeader.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <array>

namespace WildApply {

namespace {
// The position of a key is the category's index in WildKinds, SlotCounts and s.Wild.Categories, so
// the order must not change on its own.
constexpr std::array<const char*, WildCategory::Count> Keys = {"land", "water", "rockSmash", "fishing"};

int CategoryOf(const QString& key) {
    for (size_t c = 0; c < Keys.size(); ++c)
        if (key == QLatin1String(Keys[c]))
            return int(c);
    return -1;
}

// The categories the wanted first entry has; false when it gives no entry.
bool WantedKinds(const QJsonObject& wantedMap, WildKinds& kinds) {
    const QJsonArray entries = wantedMap.value("wild").toArray();
    if (entries.isEmpty())
        return false;
    const QJsonObject first = entries[0].toObject();
    // A category counts as wanted when its key holds an object; null or a missing key means the
    // category is to be absent.
    for (size_t c = 0; c < Keys.size(); ++c)
        kinds[c] = first.value(Keys[c]).isObject();
    return true;
}
} // namespace

bool Owns(const QString& field) {
    return field == "wild" || field.startsWith("wild[");
}

void Check(Session& s, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems) {
    if (field == "wild") {
        const qsizetype had = have.toArray().size();
        const qsizetype wants = want.toArray().size();
        if (had != 0 || wants != 1)
            problems << field +
                            ": a map gets its first entry here; more sets, or none, are not made by apply";
        else if (s.Tables.WildePokemonTable == 0)
            problems << field + ": this game has no wild table";
        else {
            WildKinds kinds{};
            WantedKinds(wantedMap, kinds);
            if (kinds == WildKinds{})
                problems << "wild[0]: a new entry gives at least one category";
        }
        return;
    }
    static const QRegularExpression path(R"(^wild\[(\d+)\]\.(\w+)(?:\.(\w+)(?:\[(\d+)\]\.(\w+))?)?$)");
    const auto m = path.match(field);
    if (!m.hasMatch()) {
        problems << field + ": cannot be changed";
        return;
    }
    if (m.captured(1).toInt() != 0) {
        problems << field + ": the wild page edits a map's first entry; so does apply";
        return;
    }
    const QString key = m.captured(2);
    const int category = CategoryOf(key);
    if (category < 0 || m.captured(3) == "infoOffset" || m.captured(3) == "monsOffset") {
        problems << field + ": says where data is in the ROM and cannot be changed";
        return;
    }
    if (m.captured(3).isEmpty()) // a category that comes or goes
        return;
    const int64_t v = JsonWhole(want);
    const QString part = m.captured(3);
    if (part == "rate") {
        if (v < 0 || v > 255)
            problems << field + ": " + QString::number(v) + " is not a rate (0 to 255)";
    } else if (part == "slots" && m.captured(4).isEmpty()) {
        problems << field + ": a category has " +
                        QString::number(WildCategory::SlotCounts[size_t(category)]) + " slots";
    } else if (m.captured(5) == "minLevel" || m.captured(5) == "maxLevel") {
        if (v < 1 || v > 100)
            problems << field + ": " + QString::number(v) + " is not a level (1 to 100)";
    } else if (m.captured(5) == "species") {
        if (v < 0 || v >= s.PokemonNameList.size())
            problems << field + ": " + QString::number(v) + " is not a species of this game (0 to " +
                            QString::number(s.PokemonNameList.size() - 1) + ")";
    } else {
        problems << field + ": cannot be changed";
    }
}

bool WriteCategories(Session& s, const QJsonObject& wantedMap, QString& error) {
    // Without the key, or with an empty list, there is nothing to change, and that counts as
    // success.
    if (!wantedMap.value("wild").isArray())
        return true;
    WildKinds kinds{};
    if (!WantedKinds(wantedMap, kinds))
        return true;
    WildKinds now{};
    // A negative index means the map has no entry, so every category counts as absent whatever
    // s.Wild still holds.
    for (size_t c = 0; c < now.size(); ++c)
        now[c] = s.Wild.Index >= 0 && s.Wild.Categories[c].Present;
    if (kinds == now)
        return true;
    if (!ChangeWildEntry(s, kinds, -1)) {
        error = "wild: the categories could not be laid out anew; nothing was written";
        return false;
    }
    // WriteField works on s.Wild, so the wild data is loaded again after the new layout and before
    // fields are set.
    WildEditing::Load(s);
    return true;
}

void WriteField(Session& s, const QString& field, const QJsonValue& want) {
    static const QRegularExpression path(R"(^wild\[0\]\.(\w+)\.(rate|slots\[(\d+)\]\.(\w+))$)");
    const auto m = path.match(field);
    const int category = m.hasMatch() ? CategoryOf(m.captured(1)) : -1;
    if (category < 0)
        return;
    EncounterCategory& c = s.Wild.Categories[size_t(category)];
    const int64_t v = JsonWhole(want);
    if (m.captured(2) == "rate") {
        c.RateWord = (c.RateWord & 0xFFFFFF00u) | uint32_t(v);
    } else {
        const int slot = m.captured(3).toInt();
        if (slot < 0 || slot >= c.SlotCount)
            return;
        EncounterSlot& e = c.Slots[size_t(slot)];
        const QString key = m.captured(4);
        if (key == "minLevel")
            e.MinLevel = uint8_t(v);
        else if (key == "maxLevel")
            e.MaxLevel = uint8_t(v);
        else if (key == "species")
            e.Species = uint16_t(v);
    }
    s.WildPokemonChanged = true;
}

} // namespace WildApply
