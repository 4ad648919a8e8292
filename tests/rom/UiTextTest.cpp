/*
 * Drives UiText through ini files in the directory TestProgram supplies and checks which text each
 * lookup returns. A test first writes the files it needs, then calls Read, which loads the profile
 * and hands it to ReadLanguageList, and only then queries Texts. The cases cover a language list
 * that is absent, one that is complete, with and without a stored language, and one that names a
 * file that isn't there.
 */
#include "rom/UiText.h"
#include "rom/IniFile.h"
#include "support/QtPrinters.h"
#include "support/TestRom.h"

#include <gtest/gtest.h>

namespace {
class UiTextTest : public ::testing::Test {
protected:
    TestProgram Program;
    UiText Texts;

    void SetUp() override { Texts.SetProgramDir(Program.Dir()); }

    void Read() {
        const IniFile profile(Program.File("Ini/Tolbrek.ini"));
        Texts.ReadLanguageList(profile);
    }

    void WriteLanguages() {
        // The keys run b, a, c, so sorting by key would put English first; the tests expect
        // Deutsch first, in file order.
        Program.WriteIni("Sprachen.ini", "[Sprachen]\nb=Deutsch\na=English\nc=Plain\n");
        Program.WriteIni("Sprachen/Deutsch.ini",
                         "[INI-Version]\nSprache=Deutsch\n[Allgemein]\n36=Keine Events da.\n");
        Program.WriteIni("Sprachen/English.ini",
                         "[INI-Version]\nSprache=English (UK)\n[Allgemein]\n36=No events.\n");
        // Without an [INI-Version] section the display name has to come from the file's base name.
        Program.WriteIni("Sprachen/Plain.ini", "[Allgemein]\n01=Hinweis\n");
    }
};

TEST_F(UiTextTest, WithoutALanguageListEveryTextIsItsDefault) {
    Program.WriteIni("Tolbrek.ini", "[Einstellungen]\nSprache=English (UK)\n");
    Read();
    EXPECT_FALSE(Texts.HasLanguageList());
    EXPECT_FALSE(Texts.IsFileOpen());
    EXPECT_EQ(Texts("Allgemein", "36", "Keine Events."), "Keine Events.");
    EXPECT_EQ(Texts.CurrentLanguage(), "English (UK)");
    EXPECT_TRUE(Texts.Languages().isEmpty());
}

TEST_F(UiTextTest, TheFirstLanguageIsTheDefaultAndKeysFallBack) {
    WriteLanguages();
    Read();
    ASSERT_TRUE(Texts.IsFileOpen());
    EXPECT_EQ(Texts.CurrentLanguage(), "Deutsch");
    EXPECT_EQ(Texts("Allgemein", "36", "Keine Events."), "Keine Events da.");
    EXPECT_EQ(Texts("Allgemein", "37", "Vorgabe"), "Vorgabe");
    EXPECT_EQ(Texts("Fehlt", "36", "Vorgabe"), "Vorgabe");
}

TEST_F(UiTextTest, ListInFileOrderWithBaseNameWhenNoLanguageName) {
    WriteLanguages();
    Read();
    ASSERT_EQ(Texts.Languages().size(), 3);
    EXPECT_EQ(Texts.Languages()[0].BaseName, "Deutsch");
    EXPECT_EQ(Texts.Languages()[1].BaseName, "English");
    EXPECT_EQ(Texts.Languages()[1].DisplayName, "English (UK)");
    EXPECT_EQ(Texts.Languages()[2].DisplayName, "Plain");
    EXPECT_EQ(Texts.IndexOf("English (UK)"), 1);
}

TEST_F(UiTextTest, TheStoredLanguageIsOpened) {
    WriteLanguages();
    // The setting holds the display name, not the base name English.
    Program.WriteIni("Tolbrek.ini", "[Einstellungen]\nSprache=English (UK)\n");
    Read();
    EXPECT_EQ(Texts("Allgemein", "36", "Keine Events."), "No events.");
}

TEST_F(UiTextTest, AStoredLanguageNotInTheListOpensTheFirstAndKeepsTheSetting) {
    WriteLanguages();
    Program.WriteIni("Tolbrek.ini", "[Einstellungen]\nSprache=Klingonisch\n");
    Read();
    EXPECT_EQ(Texts("Allgemein", "36", "Keine Events."), "Keine Events da.");
    // Read back through a new IniFile, so a fallback that saved Deutsch over the unknown setting
    // would show up.
    EXPECT_EQ(IniFile(Program.File("Ini/Tolbrek.ini")).ReadString("Einstellungen", "Sprache"), "Klingonisch");
}

TEST_F(UiTextTest, AMissingLanguageFileGivesTheDefaults) {
    Program.WriteIni("Sprachen.ini", "[Sprachen]\na=Weg\n");
    Read();
    // A listed language without a file still counts as an entry; only opening it fails.
    ASSERT_EQ(Texts.Languages().size(), 1);
    EXPECT_EQ(Texts.Languages()[0].DisplayName, "Weg");
    EXPECT_FALSE(Texts.IsFileOpen());
    EXPECT_EQ(Texts("Allgemein", "36", "Keine Events."), "Keine Events.");
}
} // namespace
