#include "maps/LayoutTable.h"

#include "app/Session.h"
#include "maps/MapJson.h"
#include "maps/MapTables.h"

#include <QStringList>

namespace LayoutTable {

namespace {
using MapTables::QuietLong;

int NumberOf(Session& s, const MapHeaderScan::Place& p) {
    return int(QuietLong(s.Rom, p.Header + 0x10) >> 16);
}

RomOffset FooterOf(Session& s, const MapHeaderScan::Place& p) {
    const uint32_t v = QuietLong(s.Rom, p.Header);
    return (v >> 24) == 0x08 ? ToRomOffset(v) : 0;
}

Entry EntryAt(Session& s, RomOffset table, int number) {
    Entry e;
    e.Number = number;
    const uint32_t v = QuietLong(s.Rom, table + 4 * (number - 1));
    if (v == 0) {
        e.Kind = EntryKind::Empty;
    } else if ((v >> 24) == 0x08 && MapTables::IsLayoutRecordAt(s.Rom, ToRomOffset(v))) {
        e.Kind = EntryKind::Layout;
        e.Footer = ToRomOffset(v);
    } else {
        e.Kind = EntryKind::Damaged;
    }
    return e;
}

bool Uses(Session& s, const MapHeaderScan::Place& p, const Entry& e) {
    return NumberOf(s, p) == e.Number || (e.Footer != 0 && FooterOf(s, p) == e.Footer);
}
} // namespace

Entry Read(Session& s, int number) {
    const RomOffset table = MapTables::FooterTableStart(s);
    if (table == 0 || number < 1 || number > s.FooterCount)
        return Entry{0, EntryKind::Damaged, 0, {}};
    Entry e = EntryAt(s, table, number);
    e.Users = UsersOf(s, number, e.Footer);
    return e;
}

std::vector<Entry> All(Session& s) {
    std::vector<Entry> entries;
    const RomOffset table = MapTables::FooterTableStart(s);
    if (table == 0)
        return entries;
    for (int n = 1; n <= s.FooterCount; ++n)
        entries.push_back(EntryAt(s, table, n));
    for (const MapHeaderScan::Place& p : MapHeaderScan::AllMapHeaders(s)) {
        const int number = NumberOf(s, p);
        const RomOffset footer = FooterOf(s, p);
        for (Entry& e : entries)
            if (e.Number == number || (e.Footer != 0 && e.Footer == footer))
                e.Users.push_back(p);
    }
    return entries;
}

int UnusedCount(const std::vector<Entry>& entries) {
    int n = 0;
    for (const Entry& e : entries)
        n += e.Kind == EntryKind::Layout && e.Users.empty() ? 1 : 0;
    return n;
}

QString MapList(const std::vector<MapHeaderScan::Place>& maps) {
    QStringList refs;
    for (const MapHeaderScan::Place& p : maps)
        refs << QString::number(p.Bank) + "." + QString::number(p.Map);
    return refs.join(", ");
}

QString NodeText(Session& s, const Entry& e) {
    const QString number = QString::number(e.Number) + " ";
    if (e.Kind == EntryKind::Empty)
        return number + s.Texts("Allgemein", "961", "(leer)");
    if (e.Kind == EntryKind::Damaged)
        return number + s.Texts("Allgemein", "962", "(kein Layout)");
    if (e.Users.empty())
        return number + s.Texts("Allgemein", "960", "(keine Map)");
    QStringList names;
    for (const MapHeaderScan::Place& p : e.Users) {
        const QString name = MapJson::ListedName(s, int(QuietLong(s.Rom, p.Header + 0x14) & 0xFF));
        if (!names.contains(name))
            names << name;
    }
    return number + names.join(", ");
}

std::vector<MapHeaderScan::Place> UsersOf(Session& s, int number, RomOffset footer, RomOffset ownHeader) {
    std::vector<MapHeaderScan::Place> users;
    const Entry e{number, EntryKind::Layout, footer, {}};
    for (const MapHeaderScan::Place& p : MapHeaderScan::AllMapHeaders(s))
        if (p.Header != ownHeader && Uses(s, p, e))
            users.push_back(p);
    return users;
}

bool OtherEntryLeadsTo(Session& s, int number, RomOffset footer, RomOffset cells) {
    const RomOffset table = MapTables::FooterTableStart(s);
    if (table == 0)
        return false;
    for (int n = 1; n <= s.FooterCount; ++n) {
        if (n == number)
            continue;
        const Entry e = EntryAt(s, table, n);
        if (e.Kind == EntryKind::Layout &&
            (e.Footer == footer || (cells != 0 && ToRomOffset(QuietLong(s.Rom, e.Footer + 12)) == cells)))
            return true;
    }
    return false;
}

} // namespace LayoutTable
