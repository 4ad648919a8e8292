#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class IniFile;

// The maps the list's ini part shows: the sections of the main file, each
// with its maps named by the names file. Read once while both files stay as
// they are (their shared parses, see IniFileCache), and shared read-only.
struct IniMapList {
    struct Map {
        QString Text; // "name (bank.map)"
        int Bank = -1;
        int Map = -1;
    };
    struct Section {
        QString Name;
        std::vector<Map> Maps;
    };
    std::vector<Section> Sections;
    QStringList SectionNames() const;

    // noName is the name of a map the names file does not name.
    static std::shared_ptr<const IniMapList> Read(const IniFile& main, const IniFile& names,
                                                  const QString& noName);
};
