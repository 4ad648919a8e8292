#include "maps/IniMapList.h"

#include "maps/MapRef.h"
#include "rom/IniFile.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
std::shared_ptr<const IniMapList> Made(const IniFile& main, const IniFile& names, const QString& noName) {
    auto list = std::make_shared<IniMapList>();
    for (const QString& name : main.Sections()) {
        IniMapList::Section& section = list->Sections.emplace_back();
        section.Name = name;
        for (int k = 0; main.KeyExists(name, QString::number(k)); ++k) {
            const QString ref = main.ReadString(name, QString::number(k), "Fehler!!");
            const MapRef r = MapRef::Parse(ref);
            section.Maps.push_back({names.ReadString(ref, "Name", noName) + " (" + ref + ")",
                                    r.Valid ? r.Bank : -1, r.Valid ? r.Map : -1});
        }
    }
    return list;
}

// The list last read, with the parses it was read from.
struct Kept {
    IniFileCache::Contents Main;
    IniFileCache::Contents Names;
    QString NoName;
    std::shared_ptr<const IniMapList> List;
};
} // namespace

QStringList IniMapList::SectionNames() const {
    QStringList names;
    for (const Section& s : Sections)
        names << s.Name;
    return names;
}

std::shared_ptr<const IniMapList> IniMapList::Read(const IniFile& main, const IniFile& names,
                                                   const QString& noName) {
    const IniFileCache::Contents mainParse = main.SharedParse();
    const IniFileCache::Contents namesParse = names.SharedParse();
    // A file read for itself alone (changed a moment ago, or written since)
    // gives a list for this call only.
    if (!mainParse.Parsed || !namesParse.Parsed)
        return Made(main, names, noName);
    // One list for each pair of files (each game family has its own).
    static std::mutex lock;
    static std::map<std::pair<QString, QString>, Kept> lists;
    const std::lock_guard<std::mutex> guard(lock);
    Kept& kept = lists[{main.Path(), names.Path()}];
    if (kept.Main.Parsed != mainParse.Parsed || kept.Names.Parsed != namesParse.Parsed || kept.NoName != noName)
        kept = {mainParse, namesParse, noName, Made(main, names, noName)};
    return kept.List;
}
