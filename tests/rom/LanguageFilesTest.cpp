// Files named in the ini files, and language files written elsewhere: found
// whatever their case, decoded by their Charset when they are not UTF-8.
#include "rom/CodePages.h"
#include "rom/FileLookup.h"
#include "rom/IniFile.h"
#include "rom/UiText.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

TEST(FileLookup, FindsANamedFileWhateverItsCase) {
    TempDir dir;
    const QString real = dir.Write("Ini/Sprachen/Deutsch.ini", "x");
    struct Case {
        const char* Written;
        QString Found;
    };
    const Case cases[] = {
        {"Ini/Sprachen/Deutsch.ini", real},
        {"ini/sprachen/DEUTSCH.INI", real},
        {"Ini\\sprachen\\deutsch.ini", real}, // written on the other platform
        {"Ini/Sprachen/Fehlt.ini", dir.File("Ini/Sprachen/Fehlt.ini")},
        {"ini/fehlt/deutsch.ini", dir.File("ini/fehlt/deutsch.ini")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFileIgnoringCase(dir.Path(), c.Written), c.Found) << c.Written;
    // An exact match wins over another spelling beside it.
    const QString lower = dir.Write("Ini/Sprachen/deutsch.ini", "y");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "Ini/Sprachen/deutsch.ini"), lower);
}

TEST(FileLookup, TheProfileTablesAndLanguagesAreFoundInAnyCase) {
    SessionFixture f;
    // The profile names its character table in lower case, the language
    // list its file in upper case.
    f.S->ProfileIni.WriteString("Sprache:Z", "Table", "ini\\table_western.INI");
    f.Dir.Write("Ini/Sprachen.ini", "[Sprachen]\n0=ENGLISH\n");
    f.S->Profile.WriteSetting("Sprache", "English");
    f.Reset();
    ASSERT_TRUE(f.LoadRom(RomBuilder(GameFamily::E).SetGameCode("BPE", 'Z').Build()))
        << f.Msg.Texts().join('\n').toStdString();
    EXPECT_EQ(f.S->Chars[0xBB], "A");
    f.S->Texts.ReadLanguageList(f.S->Profile);
    EXPECT_TRUE(f.S->Texts.IsFileOpen());
    EXPECT_EQ(f.S->Texts("Allgemein", "01", "Info"), "Info");
    EXPECT_EQ(f.S->Texts("Allgemein", "00", "Frage"), "Question");
}

TEST(CodePages, ALanguageFileIsDecodedByItsCharsetUnlessItIsUtf8) {
    TempDir dir;
    // "Übersetzung für Straße" in Windows-1252, with its quotation marks.
    const QByteArray western = "[INI-Version]\nCharset=0\n[Allgemein]\n01=\xDC"
                               "bersetzung f\xFC"
                               "r Stra\xDF"
                               "e \x84"
                               "x\x93\n";
    dir.Write("w.ini", western);
    IniFile w;
    w.OpenLanguageFile(dir.File("w.ini"));
    EXPECT_EQ(w.ReadString("Allgemein", "01"), QString::fromUtf8("Übersetzung für Straße „x“"));

    // The same file in UTF-8 is read as UTF-8, whatever it says.
    dir.Write("u.ini",
              QString::fromUtf8("[INI-Version]\nCharset=204\n[Allgemein]\n01=Übersetzung\n").toUtf8());
    IniFile u;
    u.OpenLanguageFile(dir.File("u.ini"));
    EXPECT_EQ(u.ReadString("Allgemein", "01"), QString::fromUtf8("Übersetzung"));

    EXPECT_EQ(CodePageOfCharset(1), "windows-1252");
    EXPECT_EQ(CodePageOfCharset(204), "windows-1251");
    EXPECT_EQ(CodePageOfCharset(238), "windows-1250");
}

TEST(CodePages, OtherCodePagesWhereTheSystemCanConvertThem) {
    QStringDecoder cyrillic("windows-1251");
    if (!cyrillic.isValid())
        GTEST_SKIP() << "Qt was built without converters for windows-1251";
    // "Привет" in Windows-1251.
    EXPECT_EQ(DecodeLanguageText("\xCF\xF0\xE8\xE2\xE5\xF2", 204), QString::fromUtf8("Привет"));
}

} // namespace
