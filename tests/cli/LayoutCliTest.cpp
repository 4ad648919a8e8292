// tolbrek-cli on the layouts of the layout table: dump, render, apply, list.

#include "cli/SampleInFolder.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The sample ROM: layouts 1 to 5 of its maps, entry 6 empty, layout 7 the
// flooded town that no map uses.
struct Sample : SampleInFolder {
    std::vector<int> BuiltCells(int layout, int count) const {
        std::vector<int> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back(Built.U16(Built.Layout(layout).Cells + 2 * i));
        return cells;
    }
};

TEST(LayoutCli, DumpPrintsOneLayoutAndEveryLayoutOfTheTable) {
    Sample s;
    const QJsonObject layout = s.Dump(s.Rom, "layout:7");
    EXPECT_EQ(layout.keys().size(), 6);
    EXPECT_EQ(layout["layout"].toInt(), 7);
    const QJsonObject footer = layout["footer"].toObject();
    EXPECT_EQ(footer["width"].toInt(), 24);
    EXPECT_EQ(footer["height"].toInt(), 20);
    EXPECT_EQ(footer["mapData"].toString(),
              QString("%1").arg(s.Built.Layout(7).Cells, 6, 16, QChar('0')).toUpper());
    // The same fields as a map's footer.
    EXPECT_EQ(footer.keys(), s.Dump(s.Rom, "0.0")["footer"].toObject().keys());
    EXPECT_EQ(layout["border"].toArray().size(), 4);
    const QJsonArray cells = layout["cells"].toArray();
    ASSERT_EQ(cells.size(), 480);
    const std::vector<int> built = s.BuiltCells(7, 480);
    for (int i = 0; i < 480; ++i)
        ASSERT_EQ(cells[i].toInt(), built[size_t(i)]) << i;

    // Every entry with a layout, one per line; the empty one is left out.
    const CliRun all = CliRun::Run({"dump", s.Rom, "layouts"});
    ASSERT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    QList<int> numbers;
    for (const QString& line : all.Out.split('\n', Qt::SkipEmptyParts))
        numbers << QJsonDocument::fromJson(line.toUtf8()).object()["layout"].toInt();
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 7}));
}

TEST(LayoutCli, EntriesThatAreNoLayoutAreRefused) {
    Sample s;
    struct Case {
        const char* Arg;
        int Exit;
        const char* Says;
    };
    const Case cases[] = {
        {"layout:6", 1, "Dieser Eintrag der Layout-Tabelle hat kein Layout: 6"},
        {"layout:8", 1, "There is no layout 8: the layout table has 7 entries"},
        {"layout:0", 1, "There is no layout 0"},
        {"layout:x", 2, "expected layout:N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Arg);
        for (const char* command : {"dump", "render"}) {
            QStringList args{command, s.Rom, c.Arg};
            if (QString(command) == "render")
                args << s.Dir.File("out.png");
            const CliRun run = CliRun::Run(args);
            EXPECT_EQ(run.ExitCode, c.Exit) << command;
            EXPECT_TRUE(run.Err.contains(c.Says)) << command << ": " << run.Err.toStdString();
            EXPECT_TRUE(run.Out.isEmpty());
        }
    }
    EXPECT_FALSE(QFile::exists(s.Dir.File("out.png")));
}

// The flooded town is drawn with the town's tilesets: its north, which the
// flood did not reach, is the town's picture.
TEST(LayoutCli, RenderDrawsALayoutAsAMapWithItIsDrawn) {
    Sample s;
    const CliRun layout = CliRun::Run({"render", s.Rom, "layout:7", s.Dir.File("flooded.png")});
    ASSERT_EQ(layout.ExitCode, 0) << layout.Err.toStdString();
    const CliRun town = CliRun::Run({"render", s.Rom, "0.0", s.Dir.File("town.png")});
    ASSERT_EQ(town.ExitCode, 0) << town.Err.toStdString();
    const QImage flooded(s.Dir.File("flooded.png"));
    const QImage original(s.Dir.File("town.png"));
    ASSERT_EQ(flooded.size(), QSize(24 * 16, 20 * 16));
    ASSERT_EQ(original.size(), flooded.size());
    EXPECT_EQ(flooded.copy(0, 0, 384, 12 * 16), original.copy(0, 0, 384, 12 * 16));
    EXPECT_NE(flooded.copy(0, 14 * 16, 384, 4 * 16), original.copy(0, 14 * 16, 384, 4 * 16));
}

TEST(LayoutCli, ApplyWritesALayoutObjectAsAMapsLayoutFields) {
    Sample s;
    const QJsonObject dumped = s.Dump(s.Rom, "layout:7");
    WriteAll(s.Dir.File("same.json"), QJsonDocument(dumped).toJson(QJsonDocument::Compact));
    const CliRun same =
        CliRun::Run({"apply", s.Rom, s.Dir.File("same.json"), "--to", s.Dir.File("same.gba")});
    EXPECT_EQ(same.ExitCode, 0) << same.Err.toStdString();
    EXPECT_TRUE(same.Out.contains("0 bytes changed")) << same.Out.toStdString();

    // A new size with its cells, a border cell and the secondary tileset.
    QJsonObject wanted = dumped;
    QJsonObject footer = wanted["footer"].toObject();
    footer["width"] = 10;
    footer["height"] = 8;
    wanted["footer"] = footer;
    QJsonArray cells;
    for (int i = 0; i < 80; ++i)
        cells.append(0x0400 | (i % 16));
    wanted["cells"] = cells;
    QJsonArray border = wanted["border"].toArray();
    border[3] = 5;
    wanted["border"] = border;
    wanted["secondaryTilesetNumber"] = 2;
    WriteAll(s.Dir.File("new.json"), QJsonDocument(wanted).toJson());
    const QString copy = s.Dir.File("copy.gba");
    const CliRun run = CliRun::Run({"apply", s.Rom, s.Dir.File("new.json"), "--to", copy});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QJsonObject after = s.Dump(copy, "layout:7");
    EXPECT_EQ(after["footer"].toObject()["width"].toInt(), 10);
    EXPECT_EQ(after["footer"].toObject()["height"].toInt(), 8);
    EXPECT_EQ(after["cells"].toArray(), cells);
    EXPECT_EQ(after["border"].toArray()[3].toInt(), 5);
    EXPECT_EQ(after["secondaryTilesetNumber"].toInt(), 2);
    // No map uses it: every map dumps as before.
    const CliRun before = CliRun::Run({"dump", s.Rom, "all"});
    const CliRun now = CliRun::Run({"dump", copy, "all"});
    EXPECT_EQ(now.Out, before.Out);

    // Fields a layout does not have, and places, are refused.
    QJsonObject bad = dumped;
    bad["events"] = QJsonObject();
    footer = dumped["footer"].toObject();
    footer["mapData"] = "000100";
    bad["footer"] = footer;
    WriteAll(s.Dir.File("bad.json"), QJsonDocument(bad).toJson());
    const CliRun refused = CliRun::Run({"apply", s.Rom, s.Dir.File("bad.json"), "--dry-run"});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.contains("layout:7 events: unknown key")) << refused.Err.toStdString();
    EXPECT_TRUE(refused.Err.contains("layout:7 footer.mapData: says where data is"))
        << refused.Err.toStdString();
    QJsonObject missing = dumped;
    missing["layout"] = 6;
    WriteAll(s.Dir.File("missing.json"), QJsonDocument(missing).toJson());
    const CliRun empty = CliRun::Run({"apply", s.Rom, s.Dir.File("missing.json"), "--dry-run"});
    EXPECT_EQ(empty.ExitCode, 1);
    EXPECT_TRUE(empty.Err.contains("layout:6 layout: the layout could not be opened"))
        << empty.Err.toStdString();
}

TEST(LayoutCli, ListCountsTheLayoutsAndTheOnesNoMapUses) {
    Sample s;
    const CliRun run = CliRun::Run({"list", s.Rom});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Field("layouts"), "6, 1 used by no map, 1 empty entries");
    EXPECT_EQ(run.Field("footer table"), "7 entries, 8 reserved");
}

} // namespace
