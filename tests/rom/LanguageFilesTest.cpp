// Files named in the ini files, and language files written elsewhere: found
// whatever their case, decoded by their Charset when they are not UTF-8.
#include "rom/CodePages.h"
#include "rom/FileLookup.h"
#include "rom/IniFile.h"
#include "rom/UiText.h"
#include "support/SessionFixture.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QFile>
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

// The language list reads only each file's header: it must give what the
// whole file gives, however the file is written.
TEST(LanguageFiles, TheHeaderReadsAsTheWholeFile) {
    struct Case {
        const char* Name;
        QByteArray Text;
    };
    const Case cases[] = {
        {"plain", "[INI-Version]\nSprache=English\nCharset=1\n[Allgemein]\n01=Info\n"},
        {"windows line ends and a byte order mark",
         "\xEF\xBB\xBF[INI-Version]\r\nSprache=English\r\nSchriftArt=DejaVu Sans\r\n[Allgemein]\r\n01=x\r\n"},
        {"old line ends", "[INI-Version]\rSprache=Mac\r[Allgemein]\r01=x\r"},
        {"the header last, in other case, with blanks",
         "; comment\n[Allgemein]\nSprache=Falsch\n  [ ini-version ]  \n sprache = Spät \n"},
        {"two headers: the later value wins as in the whole file",
         "[INI-Version]\nSprache=Erst\nCharset=1\n[Allgemein]\n01=x\n[INI-VERSION]\nSprache=Zweit\n"},
        {"a bracket line that is no section stays inside",
         "[INI-Version]\nSprache=Eins\n[kein Abschnitt\nCharset=0\n[Allgemein]\n01=x\n"},
        {"no header", "[Allgemein]\nSprache=Falsch\n"},
        {"a quoted value", "[INI-Version]\nSprache=\" Leerzeichen \"\n"},
        // "Français" in Windows-1252, the rest of the file not UTF-8 either.
        {"a code page", "[INI-Version]\nSprache=Fran\xE7" "ais\nCharset=0\n[Allgemein]\n01=\xE9t\xE9\n"},
        // A valid UTF-8 header in a file that is not UTF-8 as a whole is
        // read by the code page, as the whole file is.
        {"a UTF-8 header in a file of a code page",
         "[INI-Version]\nSprache=\xC3\x9C" "ber\nCharset=0\n[Allgemein]\n01=\xE9\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const QString path = dir.Write("l.ini", c.Text);
        IniFile whole, header;
        whole.OpenLanguageFile(path);
        header.OpenLanguageHeader(path);
        for (const char* key : {"Sprache", "Charset", "SchriftArt"})
            EXPECT_EQ(header.ReadString("INI-Version", key, "-"), whole.ReadString("INI-Version", key, "-"))
                << c.Name << ": " << key;
        EXPECT_EQ(header.ReadString("Allgemein", "01", "-"), "-") << c.Name << ": only the header is read";
    }
    // The sections are found: the values are not all the fallback.
    const QString path = dir.Write("l.ini", cases[4].Text);
    IniFile header;
    header.OpenLanguageHeader(path);
    EXPECT_EQ(header.ReadString("INI-Version", "Sprache"), "Zweit");
}

// The open language file is read again only when it has changed on disk.
TEST(LanguageFiles, TheOpenLanguageIsReadAgainOnlyWhenChanged) {
    TempDir dir;
    dir.Write("Ini/Sprachen.ini", "[Sprachen]\n0=Eigen\n");
    const QString file = dir.Write("Ini/Sprachen/Eigen.ini", "[INI-Version]\nSprache=Eigen\n[Allgemein]\n01=alt\n");
    IniFile profile(dir.File("Ini/Tolbrek.ini"));
    UiText texts;
    texts.SetProgramDir(dir.Path() + "/");
    texts.ReadLanguageList(profile);
    ASSERT_EQ(texts("Allgemein", "01", "-"), "alt");
    texts.OpenLanguage(0);
    EXPECT_EQ(texts("Allgemein", "01", "-"), "alt");
    // Another text of another length, and one of the same length a second later.
    dir.Write("Ini/Sprachen/Eigen.ini", "[INI-Version]\nSprache=Eigen\n[Allgemein]\n01=neuer\n");
    texts.OpenLanguage(0);
    EXPECT_EQ(texts("Allgemein", "01", "-"), "neuer");
    dir.Write("Ini/Sprachen/Eigen.ini", "[INI-Version]\nSprache=Eigen\n[Allgemein]\n01=jetzt\n");
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime);
    touched.close();
    texts.ReadLanguageList(profile);
    EXPECT_EQ(texts("Allgemein", "01", "-"), "jetzt");
    // A file gone is no longer open.
    QFile::remove(file);
    texts.OpenLanguage(0);
    EXPECT_FALSE(texts.IsFileOpen());
    EXPECT_EQ(texts("Allgemein", "01", "-"), "-");
}

TEST(CodePages, OtherCodePagesWhereTheSystemCanConvertThem) {
    QStringDecoder cyrillic("windows-1251");
    if (!cyrillic.isValid())
        GTEST_SKIP() << "Qt was built without converters for windows-1251";
    // "Привет" in Windows-1251.
    EXPECT_EQ(DecodeLanguageText("\xCF\xF0\xE8\xE2\xE5\xF2", 204), QString::fromUtf8("Привет"));
}

} // namespace
