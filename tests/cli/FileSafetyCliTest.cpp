// The command-line tool never loses a user's file: it refuses to save a ROM
// onto itself under another name, replaces a file only with a complete new
// one, reads what it only reads without asking for write access, and says
// why it did not do something.

#include "cli/CliTestSupport.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small Emerald-layout ROM in a folder of its own.
struct RomInFolder {
    TempDir Dir;
    QString Rom = Dir.File("hack.gba");
    QByteArray Bytes;

    explicit RomInFolder(const BuiltRom& built = RomBuilder(GameFamily::E).Build()) {
        Bytes = built.Image;
        EXPECT_TRUE(built.WriteFile(Rom));
    }
    QStringList Files() const {
        return QDir(Dir.Path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

TEST(FileSafetyCli, ResaveRefusesACopyThatIsTheRomItself) {
    struct Case {
        const char* What;
        QString (*Make)(const RomInFolder&); // gives the COPY argument
    };
    const Case cases[] = {
        {"the same path", [](const RomInFolder& r) { return r.Rom; }},
        {"another spelling", [](const RomInFolder& r) { return r.Dir.Path() + "./hack.gba"; }},
        {"a symbolic link",
         [](const RomInFolder& r) {
             QFile::link(r.Rom, r.Dir.File("link.gba"));
             return r.Dir.File("link.gba");
         }},
        {"a hard link",
         [](const RomInFolder& r) {
             ::link(QFile::encodeName(r.Rom).constData(),
                    QFile::encodeName(r.Dir.File("hard.gba")).constData());
             return r.Dir.File("hard.gba");
         }},
        {"a folder reached through a link",
         [](const RomInFolder& r) {
             QFile::link(r.Dir.Path(), r.Dir.File("again"));
             return r.Dir.File("again/hack.gba");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RomInFolder r;
        const QString copy = c.Make(r);
        const QStringList before = r.Files();
        const CliRun run = CliRun::Run({"resave", r.Rom, "--to", copy});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains("is the ROM " + r.Rom + " itself; nothing was written"))
            << run.Err.toStdString();
        EXPECT_EQ(ReadAll(r.Rom), r.Bytes);
        EXPECT_EQ(r.Files(), before) << "nothing was added or removed";
    }
}

TEST(FileSafetyCli, ResaveNeverReplacesACopyWithSomethingThatIsNoRom) {
    struct Case {
        const char* What;
        QByteArray Source; // null: no source file at all
        const char* Error;
    };
    const Case cases[] = {
        {"a missing source", QByteArray(), "does not exist"},
        {"an empty source", QByteArray(""), "TolbrekError(12)"},
        {"an unknown game", QByteArray(0x1000, '\x11'), "TolbrekError(12)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TempDir dir;
        const QString source = dir.File("source.gba");
        if (!c.Source.isNull())
            dir.Write("source.gba", c.Source);
        const QString copy = dir.Write("copy.gba", "months of work");
        const CliRun run = CliRun::Run({"resave", source, "--to", copy});
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
        EXPECT_EQ(ReadAll(copy), "months of work");
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), c.Source.isNull() ? 1 : 2);
    }
}

TEST(FileSafetyCli, ResaveReplacesAnExistingCopyOnlyWithTheWholeNewOne) {
    RomInFolder r;
    const QString copy = r.Dir.Write("copy.gba", "an older copy");
    const CliRun run = CliRun::Run({"resave", r.Rom, "--to", copy});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.endsWith("maps saved, 0 bytes changed\n")) << run.Out.toStdString();
    EXPECT_EQ(ReadAll(copy), r.Bytes);
    EXPECT_EQ(ReadAll(r.Rom), r.Bytes);
    EXPECT_EQ(r.Files(), (QStringList{"copy.gba", "hack.gba"})) << "no temporary file is left";
    EXPECT_TRUE(QFileInfo(copy).permissions() & QFile::WriteOwner);
}

// The maps that cannot be read are counted, and the command fails.
TEST(FileSafetyCli, DumpAllAndResaveSayHowManyMapsCouldNotBeRead) {
    BuiltRom built = RomBuilder(GameFamily::E).Build();
    // Map 0.1's cells lie past the end of the file.
    built.PutPointer(built.Map(0, 1).Footer + 12, RomOffset(built.Image.size() - 8));
    RomInFolder r(built);
    const QString expected = "Error: 1 of " + QString::number(built.Maps.size()) + " maps could not be read.";
    const CliRun dump = CliRun::Run({"dump", r.Rom, "all"});
    EXPECT_EQ(dump.ExitCode, 1);
    EXPECT_TRUE(dump.Err.contains(expected)) << dump.Err.toStdString();
    EXPECT_EQ(dump.Out.count('\n'), int(built.Maps.size())) << "what could be read is dumped";
    const CliRun resave = CliRun::Run({"resave", r.Rom});
    EXPECT_EQ(resave.ExitCode, 1);
    EXPECT_TRUE(resave.Err.contains(expected)) << resave.Err.toStdString();
}

// A file that cannot be opened for writing: its permissions say so, and for
// the superuser, who is not stopped by them, it is made immutable as well
// where the file system allows it.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path) : Path(path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::geteuid() == 0)
            Immutable = QProcess::execute("chattr", {"+i", path}) == 0;
    }
    ~UnwritableFile() {
        if (Immutable)
            QProcess::execute("chattr", {"-i", Path});
    }
    bool ReallyUnwritable() const { return ::geteuid() != 0 || Immutable; }

private:
    QString Path;
    bool Immutable = false;
};

TEST(FileSafetyCli, CommandsThatOnlyReadNeedNoWriteAccess) {
    RomInFolder r;
    const UnwritableFile locked(r.Rom);
    if (locked.ReallyUnwritable()) {
        QFile probe(r.Rom);
        EXPECT_FALSE(probe.open(QIODevice::ReadWrite)) << "the file was meant to refuse writing";
    }
    for (const QStringList& args :
         {QStringList{"info", r.Rom}, QStringList{"list", r.Rom}, QStringList{"dump", r.Rom, "0.0"},
          QStringList{"render", r.Rom, "0.0", r.Dir.File("out.png")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = CliRun::Run(args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_FALSE(run.Out.isEmpty() && args[0] != "render");
    }
    // Nor a temporary folder: what loading a map repairs stays in memory.
    const CliRun dump = CliRun::Run({"dump", r.Rom, "0.0"}, {"TMPDIR=/proc"});
    EXPECT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    EXPECT_EQ(ReadAll(r.Rom), r.Bytes);
    // Saving still needs it, and says so.
    if (locked.ReallyUnwritable()) {
        const CliRun resave = CliRun::Run({"resave", r.Rom});
        EXPECT_EQ(resave.ExitCode, 1);
        EXPECT_TRUE(resave.Err.contains("cannot be opened for reading and writing"))
            << resave.Err.toStdString();
    }
}

TEST(FileSafetyCli, TheToolSaysWhyItDidNotOpenOrDraw) {
    struct Case {
        const char* What;
        QStringList Args; // %ROM% and %DIR% are filled in
        QStringList Environment;
        const char* Error;
    };
    BuiltRom flat = RomBuilder(GameFamily::E).Build();
    flat.PutU32(flat.Map(0, 1).Footer, 0); // a layout 0 cells wide
    RomBuilder wide(GameFamily::E);
    wide.SetImageSize(4 * 1024 * 1024);
    wide.Map(0, 1).Width = 62501; // 1,000,016 pixels: more than a PNG may hold
    wide.Map(0, 1).Height = 1;
    const Case cases[] = {
        {"a map without cells", {"render", "%ROM%", "0.1", "%DIR%/out.png"}, {}, "Map 0.1 has no picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RomInFolder r(flat);
        QStringList args = c.Args;
        args.replaceInStrings("%ROM%", r.Rom).replaceInStrings("%DIR%", r.Dir.Path());
        const CliRun run = CliRun::Run(args, c.Environment);
        EXPECT_EQ(run.ExitCode, 1);
        EXPECT_TRUE(run.Err.contains(c.Error)) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(r.Dir.File("out.png")));
    }

    RomInFolder w(wide.Build());
    const CliRun tooWide = CliRun::Run({"render", w.Rom, "0.1", w.Dir.File("out.png")});
    EXPECT_EQ(tooWide.ExitCode, 1);
    EXPECT_TRUE(tooWide.Err.contains(
        "Map 0.1 is 1000016 x 16 pixels; a PNG picture has at most 1000000 pixels a side"))
        << tooWide.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(w.Dir.File("out.png")));

    // A file larger than any cartridge is not read at all.
    TempDir dir;
    const QString big = dir.Write("big.gba", "x");
    ASSERT_TRUE(QFile::resize(big, 33 * 1024 * 1024));
    for (const char* command : {"info", "list"}) {
        const CliRun run = CliRun::Run({command, big});
        EXPECT_EQ(run.ExitCode, 1) << command;
        EXPECT_TRUE(run.Err.contains("TolbrekError(16)")) << run.Err.toStdString();
    }
}

} // namespace
