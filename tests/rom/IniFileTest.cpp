#include "rom/IniFile.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(IniFile, KeysAndSectionsInFileOrder) {
    TempDir dir;
    // The names are neither sorted nor in one case, so any container that sorts its keys would
    // change the order and fail.
    const QString path = dir.Write("a.ini", "[Zeta]\nz=1\nb=2\na=3\nM=4\n[Alpha]\nk=v\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.Keys("Zeta"), (QStringList{"z", "b", "a", "M"}));
    EXPECT_EQ(ini.Sections(), (QStringList{"Zeta", "Alpha"}));
    // Asking for an unknown section gives an empty list, not an error.
    EXPECT_EQ(ini.Keys("Missing"), QStringList{});
}

TEST(IniFile, Utf8NamesAndValuesRoundTrip) {
    TempDir dir;
    const QString path = dir.Write("a.ini", "[Sprache:D]\nNamenlänge=11\nTitel=Größe ändern\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Sprache:D", "Namenlänge", 0), 11);
    EXPECT_EQ(ini.ReadString("Sprache:D", "Titel"), "Größe ändern");

    // The section is new, so this write extends a file that already has content; the last check of
    // the test proves that the older entries survive it.
    ASSERT_TRUE(ini.WriteString("Einstellungen", "Zuletzt geöffnet", "Übung.gba"));
    const QByteArray file = dir.Read("a.ini");
    EXPECT_TRUE(file.contains("Zuletzt geöffnet=Übung.gba")) << file.toStdString();
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF")); // no byte order mark
    const IniFile again(path);
    EXPECT_EQ(again.ReadString("Einstellungen", "Zuletzt geöffnet"), "Übung.gba");
    EXPECT_EQ(again.ReadInteger("Sprache:D", "Namenlänge", 0), 11);
}

TEST(IniFile, LookupsIgnoreCase) {
    TempDir dir;
    const IniFile ini(dir.Write("a.ini", "[Version:BPR]\nAnzItems=375\n"));
    EXPECT_EQ(ini.ReadInteger("version:bpr", "anzitems", 0), 375);
    EXPECT_EQ(ini.ReadInteger("VERSION:BPR", "ANZITEMS", 0), 375);
    EXPECT_TRUE(ini.KeyExists("Version:bpr", "anzItems"));
    EXPECT_TRUE(ini.SectionExists("version:BPR"));
}

TEST(IniFile, EveryWriteReachesTheFileAtOnce) {
    TempDir dir;
    const QString path = dir.File("new.ini");
    IniFile writer(path);
    // Opening a path without a file is allowed; the first write creates it.
    EXPECT_FALSE(writer.FileExists());
    ASSERT_TRUE(writer.WriteInteger("Einstellungen", "Zahl", 7));
    // A temporary object is made for each check so that the value has to come from disk.
    EXPECT_EQ(IniFile(path).ReadInteger("Einstellungen", "Zahl", 0), 7);
    ASSERT_TRUE(writer.WriteBool("Einstellungen", "An", true));
    EXPECT_TRUE(IniFile(path).ReadBool("Einstellungen", "An", false));
    ASSERT_TRUE(writer.WriteFloat("Einstellungen", "Faktor", 1.5));
    EXPECT_DOUBLE_EQ(IniFile(path).ReadFloat("Einstellungen", "Faktor", 0), 1.5);
    // Only this key goes. The section still holds "An" and "Faktor" until EraseSection removes it
    // as a whole.
    ASSERT_TRUE(writer.DeleteKey("Einstellungen", "Zahl"));
    EXPECT_FALSE(IniFile(path).KeyExists("Einstellungen", "Zahl"));
    ASSERT_TRUE(writer.EraseSection("Einstellungen"));
    EXPECT_FALSE(IniFile(path).SectionExists("Einstellungen"));
    // key=value lines, without blanks around the sign.
    writer.WriteString("S", "k", "v");
    EXPECT_TRUE(dir.Read("new.ini").contains("k=v"));
}

TEST(IniFile, IntegerSyntax) {
    struct Case {
        const char* Text;
        int Expected;
    };
    // Both "$" and "0x" introduce hex digits and blanks at the ends are ignored. Eight hex digits
    // wrap into a signed int, so "$FFFFFFFF" is -1, but nine are refused and not truncated. A
    // prefix without digits, trailing letters and a fraction are unreadable as well.
    const std::vector<Case> cases = {
        {"42", 42},    {"-7", -7},        {"$1F", 0x1F},
        {"$ff", 0xFF}, {"0x10", 16},      {"0X10", 16},
        {" 12 ", 12},  {"$FFFFFFFF", -1}, {"$08000000", 0x08000000},
        {"abc", -99},  {"", -99},         {"12abc", -99},
        {"$", -99},    {"0x", -99},       {"$1FFFFFFFF", -99},
        {"1.5", -99},
    };
    TempDir dir;
    QString text = "[S]\n";
    for (size_t i = 0; i < cases.size(); ++i)
        text += QString("k%1=%2\n").arg(i).arg(cases[i].Text);
    const IniFile ini(dir.Write("a.ini", text.toUtf8()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Text);
        // No readable case has the value -99, so getting it proves that the default was used.
        EXPECT_EQ(ini.ReadInteger("S", QString("k%1").arg(i), -99), cases[i].Expected);
    }
    EXPECT_EQ(ini.ReadInteger("S", "missing", -5), -5);
}

TEST(IniFile, Booleans) {
    TempDir dir;
    const IniFile ini(dir.Write("a.ini", "[S]\none=1\nzero=0\nt=true\nf=False\nodd=ja\ntwo=2\n"));
    EXPECT_TRUE(ini.ReadBool("S", "one", false));
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "t", false));
    EXPECT_FALSE(ini.ReadBool("S", "f", true));
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_TRUE(ini.ReadBool("S", "odd", true)); // unreadable: the default
    EXPECT_FALSE(ini.ReadBool("S", "odd", false));
    EXPECT_TRUE(ini.ReadBool("S", "missing", true));
}
// A file read once is shared by every later opener while it is unchanged;
// what the program writes, and what another program changes, is read anew.
TEST(IniFile, SharedParseSeesEveryChange) {
    TempDir dir;
    const QString written = dir.Write("written.ini", "[S]\nk=old\nn=1\n");
    const QString changed = dir.Write("changed.ini", "[S]\nk=old\n");
    ASSERT_TRUE(BackdateFile(written));
    ASSERT_TRUE(BackdateFile(changed));

    const IniFile before(written);
    ASSERT_TRUE(before.SharedParse().Parsed);
    IniFile writer(written);
    EXPECT_EQ(writer.SharedParse().Parsed, before.SharedParse().Parsed);
    ASSERT_TRUE(writer.WriteString("S", "k", "new"));
    EXPECT_EQ(before.ReadString("S", "k"), "old"); // an earlier open keeps what it read
    EXPECT_EQ(writer.ReadString("S", "k"), "new");
    EXPECT_EQ(writer.ReadString("S", "n"), "1");
    EXPECT_EQ(IniFile(written).ReadString("S", "k"), "new");
    EXPECT_EQ(IniFile(written).ReadString("S", "n"), "1");
    EXPECT_TRUE(dir.Read("written.ini").contains("n=1"));

    // Another program writes as many bytes and puts the old time back.
    EXPECT_EQ(IniFile(changed).ReadString("S", "k"), "old");
    const QDateTime time = QFileInfo(changed).lastModified();
    dir.Write("changed.ini", "[S]\nk=NEW\n");
    QFile file(changed);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(IniFile(changed).ReadString("S", "k"), "NEW");
    // A file changed a moment ago is read for itself alone.
    dir.Write("changed.ini", "[S]\nk=now\n");
    const IniFile fresh(changed);
    EXPECT_FALSE(fresh.SharedParse().Parsed);
    EXPECT_EQ(fresh.ReadString("S", "k"), "now");
}
} // namespace
