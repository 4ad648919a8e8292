#include "rom/Registry.h"
#include "support/QtPrinters.h"
#include "support/TempRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {
TEST(Registry, KeyPathsMapToGroupsOfTheProgramsStore) {
    struct Case {
        QString KeyPath, ValueName, Expected;
    };
    // The program's own prefix is dropped whatever its case or separators, but just as whole path
    // parts: TolbrekX is not Tolbrek, so its full path stays. An empty value name becomes Default.
    const std::vector<Case> cases = {
        {"Software\\Ulvex\\Tolbrek", "Version", "Version"},
        {"software\\ulvex\\TOLBREK", "Version", "Version"},
        {"Software/Ulvex/Tolbrek", "Version", "Version"},
        {"\\Software\\Ulvex\\Tolbrek\\", "Version", "Version"},
        {"Software\\Ulvex\\Tolbrek\\Kontext\\Texte", "Titel", "Kontext/Texte/Titel"},
        {"Software\\Ulvex\\TolbrekX", "Wert", "Software/Ulvex/TolbrekX/Wert"},
        {"Software\\Editor\\Pfad", "Exe", "Software/Editor/Pfad/Exe"},
        {"Software\\Ulvex\\Tolbrek", "", "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KeyPath.toStdString());
        EXPECT_EQ(RegistrySettingsKey(c.KeyPath, c.ValueName), c.Expected);
    }
}

TEST(Registry, WriteAndReadBack) {
    TempRegistry store;
    EXPECT_EQ(RegReadString("Software\\Ulvex\\Tolbrek", "Version"), "");
    ASSERT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "Version", "0.1"));
    ASSERT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek\\Kontext", "Info", "Öffnet die Karte"));
    ASSERT_TRUE(RegWriteString("Software\\Anderes\\Programm", "Pfad", "/opt/editor/run"));
    EXPECT_EQ(RegReadString("software\\ulvex\\tolbrek", "Version"), "0.1");
    EXPECT_EQ(RegReadString("Software/Ulvex/Tolbrek/Kontext", "Info"), "Öffnet die Karte");
    EXPECT_EQ(RegReadString("Software\\Anderes\\Programm", "Pfad"), "/opt/editor/run");
    EXPECT_EQ(RegReadString("Software\\Anderes\\Programm", "Fehlt"), "");
    // The values went to the test's folder, under the program's name.
    bool found = false;
    for (QDirIterator it(store.Path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found = found || it.next().endsWith("Ulvex/Tolbrek.conf");
    EXPECT_TRUE(found);
}

// The store is rewritten (a new file put in place) only for a changed value.
TEST(Registry, UnchangedValueLeavesTheStoreAlone) {
    TempRegistry store;
    const QString file = store.Path() + "/Ulvex/Tolbrek.conf";
    auto fileId = [&file] {
        struct stat info {};
        return stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    ASSERT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "Version", "0.1"));
    const ino_t written = fileId();
    ASSERT_NE(written, ino_t(0));
    EXPECT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "Version", "0.1"));
    EXPECT_EQ(fileId(), written);
    EXPECT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "Version", "0.2"));
    EXPECT_NE(fileId(), written);
    EXPECT_EQ(RegReadString("Software\\Ulvex\\Tolbrek", "Version"), "0.2");
    // An empty text is a value of its own, not a missing one.
    EXPECT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "Leer", ""));
    EXPECT_TRUE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ulvex", "Tolbrek").contains("Leer"));
}
} // namespace
