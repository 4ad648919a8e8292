// The lists shipped in the Ini folder: the curated map lists, the tileset
// groups and the value lists of the language files hold what their readers
// look up.

#include "rom/IniFile.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

namespace {

// The program folder of the build: the files named by the profile are relative to it.
QString ProgramDir() {
    return QStringLiteral(TOLBREK_BINARY_DIR) + "/";
}
QString IniDir() {
    return ProgramDir() + "Ini/";
}

struct FamilyFiles {
    const char* Version; // a game code of the family
    int Banks;
    int Maps;
    int LastTileset;
};

// Banks, maps and tilesets of the three families.
const FamilyFiles Families[] = {{"AXV", 34, 394, 57}, {"BPE", 34, 518, 74}, {"BPR", 43, 425, 67}};

TEST(ShippedLists, MapListNamesEveryMapOfTheGameOnce) {
    const IniFile profile(IniDir() + "Tolbrek.ini");
    for (const FamilyFiles& f : Families) {
        SCOPED_TRACE(f.Version);
        const QString section = QString("Version:") + f.Version;
        const IniFile main(ProgramDir() + profile.ReadString(section, "Mainfile"));
        const IniFile maps(ProgramDir() + profile.ReadString(section, "mapsfile"));
        ASSERT_TRUE(main.FileExists());
        ASSERT_TRUE(maps.FileExists());
        std::set<QString> seen;
        std::set<int> banks;
        for (const QString& category : main.Sections()) {
            const QStringList keys = main.Keys(category);
            // The tree reads keys 0, 1, ... and stops at the first gap.
            for (int k = 0; k < keys.size(); ++k) {
                ASSERT_TRUE(main.KeyExists(category, QString::number(k)))
                    << category.toStdString() << " " << k;
                const QString ref = main.ReadString(category, QString::number(k));
                const QRegularExpressionMatch m = QRegularExpression("^(\\d+)\\.(\\d+)$").match(ref);
                ASSERT_TRUE(m.hasMatch()) << ref.toStdString();
                banks.insert(m.captured(1).toInt());
                EXPECT_TRUE(seen.insert(ref).second) << "twice: " << ref.toStdString();
                EXPECT_FALSE(maps.ReadString(ref, "Name").isEmpty()) << ref.toStdString();
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), f.Maps);
        EXPECT_EQ(static_cast<int>(banks.size()), f.Banks);
        EXPECT_EQ(*banks.rbegin(), f.Banks - 1);
    }
}

TEST(ShippedLists, TilesetGroupsHoldEveryTilesetOnce) {
    const IniFile profile(IniDir() + "Tolbrek.ini");
    for (const FamilyFiles& f : Families) {
        SCOPED_TRACE(f.Version);
        const QString section = QString("Version:") + f.Version;
        EXPECT_EQ(profile.ReadInteger(section, "AnzTilesets", 0), f.LastTileset);
        const IniFile tilesets(ProgramDir() + profile.ReadString(section, "TilesetIni"));
        const QStringList groups = tilesets.Keys("Sortierung");
        ASSERT_FALSE(groups.isEmpty());
        std::multiset<int> listed;
        for (const QString& group : groups) {
            const QString value = tilesets.ReadString("Sortierung", group);
            // The |n|m| form: the map list finds a tileset by "|" + number + "|".
            ASSERT_TRUE(QRegularExpression("^\\|(\\d+\\|)+$").match(value).hasMatch()) << value.toStdString();
            for (const QString& n : value.split('|', Qt::SkipEmptyParts))
                listed.insert(n.toInt());
        }
        for (int n = 0; n <= f.LastTileset; ++n)
            EXPECT_EQ(listed.count(n), 1u) << "tileset " << n;
        EXPECT_EQ(static_cast<int>(listed.size()), f.LastTileset + 1);
    }
}

// Every value of the lists the pages fill from the language (the header
// lists, map scripts, permissions, behaviours, movements, signposts) has its
// text in both language files.
TEST(ShippedLists, ValueListsCoverEveryValue) {
    struct List {
        const char* Section;
        int Count;
        bool Decimal;
    };
    const List lists[] = {
        {"Wetter", 16, false},
        {"Typ", 16, false},
        {"Hoehle", 16, false},
        {"Kampftyp", 16, false},
        {"NameAnzeigen", 16, false},
        {"MapScripts", 16, false},
        {"GehDaten", 64, false},
        {"Verhalten_RS", 256, false},
        {"Verhalten_E", 256, false},
        {"Verhalten_FRLG", 256, false},
        {"Hintergrund_RS", 256, false},
        {"Hintergrund_E", 256, false},
        {"Hintergrund_FRLG", 256, false},
        {"Bewegung", 81, true},
        {"SignpostAnsprechEbene", 16, false},
        {"SignpostTyp", 9, false},
    };
    for (const char* file : {"English", "Deutsch"}) {
        const IniFile language(IniDir() + "Sprachen/" + file + ".ini");
        ASSERT_TRUE(language.FileExists()) << file;
        for (const List& l : lists) {
            for (int v = 0; v < l.Count; ++v) {
                const QString key =
                    l.Decimal ? QString::number(v) : QString("%1").arg(v, 2, 16, QChar('0')).toUpper();
                EXPECT_FALSE(language.ReadString(l.Section, key).isEmpty())
                    << file << " " << l.Section << " " << key.toStdString();
            }
        }
    }
}

TEST(ShippedLists, LanguageListNamesEnglishFirstThenGerman) {
    const IniFile list(IniDir() + "Sprachen.ini");
    const QStringList keys = list.Keys("Sprachen");
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(list.ReadString("Sprachen", keys[0]), "English");
    EXPECT_EQ(list.ReadString("Sprachen", keys[1]), "Deutsch");
    EXPECT_EQ(IniFile(IniDir() + "Sprachen/English.ini").ReadString("INI-Version", "Sprache"), "English");
    EXPECT_EQ(IniFile(IniDir() + "Sprachen/Deutsch.ini").ReadString("INI-Version", "Sprache"), "Deutsch");
}

} // namespace
