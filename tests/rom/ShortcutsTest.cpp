/*
 * Checks the symbolic links and desktop entry files that are created in a temporary folder. The
 * link tests cover creating, replacing and refusing; the entry tests read the written file back
 * and compare single lines, because the quoting and escaping must hold in the final text.
 */
#include "rom/Shortcuts.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
TEST(Shortcuts, CreateShortcutMakesAndReplacesALink) {
    TempDir dir;
    const QString first = dir.Write("roms/first.gba", "1");
    const QString second = dir.Write("roms/second.gba", "2");
    ASSERT_TRUE(CreateShortcut(first, "Zuletzt geöffnetes ROM.gba", dir.Path()));
    const QFileInfo link(dir.File("Zuletzt geöffnetes ROM.gba"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), first);
    // Reading through the link reaches the content of the first ROM.
    EXPECT_EQ(dir.Read("Zuletzt geöffnetes ROM.gba"), "1");

    ASSERT_TRUE(CreateShortcut(second, "Zuletzt geöffnetes ROM.gba", dir.Path()));
    EXPECT_EQ(QFileInfo(dir.File("Zuletzt geöffnetes ROM.gba")).symLinkTarget(), second);
    EXPECT_EQ(dir.Read("roms/first.gba"), "1"); // the old target is untouched
}

TEST(Shortcuts, CreateShortcutNeverReplacesARegularFile) {
    TempDir dir;
    const QString target = dir.Write("rom.gba", "rom");
    dir.Write("Mein ROM.gba", "my own file");
    // A link of the same name may be replaced, but a regular file makes the call return false and
    // keeps its content.
    EXPECT_FALSE(CreateShortcut(target, "Mein ROM.gba", dir.Path()));
    EXPECT_FALSE(QFileInfo(dir.File("Mein ROM.gba")).isSymLink());
    EXPECT_EQ(dir.Read("Mein ROM.gba"), "my own file");
    // Nor does it escape its folder.
    EXPECT_FALSE(CreateShortcut(target, "../elsewhere", dir.Path()));
}

TEST(Shortcuts, DesktopEntryStartsTheTarget) {
    TempDir dir;
    // The blank and the dollar sign in the folder name force both quoting and escaping in the Exec
    // line.
    const QString program = dir.Write("Tol brek $1/tolbrek", "#!/bin/sh\n");
    ASSERT_TRUE(CreateDesktopEntry(program, "Tolbrek", dir.Path()));
    const QString path = dir.File("Tolbrek.desktop");
    const QString entry = QString::fromUtf8(dir.Read("Tolbrek.desktop"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nType=Application\n"));
    EXPECT_TRUE(entry.contains("\nName=Tolbrek\n"));
    // Quoted, with $ escaped for the Exec rules and that backslash doubled
    // for the string rules.
    EXPECT_TRUE(entry.contains("\nExec=\"" + dir.Path() + "Tol brek \\\\$1/tolbrek\"\n"))
        << entry.toStdString();
    // Path is not parsed as a command, so the blank and the dollar sign stand there unquoted and
    // unescaped.
    EXPECT_TRUE(entry.contains("\nPath=" + dir.Path() + "Tol brek $1\n")) << entry.toStdString();
    EXPECT_TRUE(QFileInfo(path).isExecutable());

    // Written again, it is replaced; a name with the extension is not doubled.
    ASSERT_TRUE(CreateDesktopEntry(program, "Tolbrek.desktop", dir.Path()));
    EXPECT_FALSE(QFileInfo::exists(dir.File("Tolbrek.desktop.desktop")));
}

TEST(Shortcuts, DesktopExecArgumentQuoting) {
    EXPECT_EQ(DesktopExecArgument("/opt/tolbrek"), "\"/opt/tolbrek\"");
    // Quote, backtick, dollar and backslash each get a backslash, while percent is doubled because
    // it starts a field code in Exec. This is just the first of two levels: $ becomes \$ here and
    // \\$ once the entry is written.
    EXPECT_EQ(DesktopExecArgument("/a b/\"x\"`$\\%"), "\"/a b/\\\"x\\\"\\`\\$\\\\%%\"");
}

TEST(Shortcuts, ANewlineCannotAddLinesToTheEntry) {
    TempDir dir;
    const QString program = dir.Write("odd\nExec=evil/tolbrek", "");
    ASSERT_TRUE(CreateDesktopEntry(program, "Odd\nTerminal=true", dir.Path()));
    // The line break survives in the file name; it is the content that must keep one line per key.
    const QStringList lines =
        QString::fromUtf8(dir.Read("Odd\nTerminal=true.desktop")).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression("^Exec=")).size(), 1);
    // The filter looks at the start of each line, so text from the name would show up here if it
    // had begun a line of its own.
    EXPECT_EQ(lines.filter(QRegularExpression("^Terminal=")), QStringList{"Terminal=false"});
}
} // namespace
