// tolbrek-cli find-block, replace-block and paste on a synthetic image
// whose maps hold a few known blocks.

#include "cli/CliTestSupport.h"
#include "maps/MapCell.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

constexpr int Secondary = 0x200;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 0.0 (tilesets 0 / 1), 0.1 (0 / 2), 0.2 sharing the layout of 0.0, 1.0 (0 / 1);
// 3 x 2 maps, cell i with permission i + 1.
struct BlockRom {
    TempDir Dir;
    QString Rom = Dir.File("blocks.gba");

    static MapPlan Plan(int secondary, const std::vector<int>& blocks) {
        MapPlan p;
        p.Width = 3;
        p.Height = 2;
        p.SecondaryTileset = secondary;
        for (size_t i = 0; i < blocks.size(); ++i)
            p.Cells.push_back(MapCell::Pack(blocks[i], int(i) + 1));
        return p;
    }
    BlockRom() {
        RomBuilder b(GameFamily::E);
        b.ClearBanks();
        b.AddBank();
        b.AddBank();
        b.AddMap(0, Plan(1, {5, 5, 5, Secondary + 1, Secondary + 1, 7}));
        b.AddMap(0, Plan(2, {5, 7, Secondary + 1, Secondary + 1, Secondary + 1, Secondary + 1}));
        MapPlan shared = Plan(1, {});
        shared.FooterIndex = 1;
        b.AddMap(0, shared);
        b.AddMap(1, Plan(1, {7, 7, 7, 7, 7, 5}));
        EXPECT_TRUE(b.Build().WriteFile(Rom));
    }
    std::vector<int> Cells(const QString& rom, const QString& ref) const {
        const CliRun run = CliRun::Run({"dump", rom, ref});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        std::vector<int> cells;
        for (const QJsonValue& v : QJsonDocument::fromJson(run.Out.toUtf8()).object()["cells"].toArray())
            cells.push_back(v.toInt());
        return cells;
    }
    QString WritePiece(const QByteArray& json) const {
        const QString path = Dir.File("piece.json");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        return path;
    }
};

std::vector<int> Packed(const std::vector<int>& blocks) {
    std::vector<int> cells;
    for (size_t i = 0; i < blocks.size(); ++i)
        cells.push_back(MapCell::Pack(blocks[i], int(i) + 1));
    return cells;
}

TEST(BlockCommandsCli, FindBlockPrintsEachMapThatUsesTheBlock) {
    BlockRom r;
    struct Case {
        QStringList Args;
        const char* Out;
    };
    const Case cases[] = {
        {{"0", "5"}, "0.0 3\n0.1 1\n0.2 3\n1.0 1\n"},
        {{"1", "0x201"}, "0.0 2\n0.2 2\n"},
        {{"2", "513"}, "0.1 4\n"},
        {{"0", "9"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(' ').toStdString());
        const CliRun run = CliRun::Run(QStringList{"find-block", r.Rom} + c.Args);
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Out);
    }
    for (const QStringList& bad :
         {QStringList{"0"}, QStringList{"0", "1024"}, QStringList{"x", "1"}, QStringList{"0", "-1"}}) {
        SCOPED_TRACE(bad.join(' ').toStdString());
        EXPECT_EQ(CliRun::Run(QStringList{"find-block", r.Rom} + bad).ExitCode, 2);
    }
}

TEST(BlockCommandsCli, ReplaceBlockKeepsThePermissionsAndChangesNothingElse) {
    BlockRom r;
    const QByteArray before = ReadAll(r.Rom);

    const CliRun dry = CliRun::Run({"replace-block", r.Rom, "0", "5", "8", "--dry-run"});
    EXPECT_EQ(dry.ExitCode, 0) << dry.Err.toStdString();
    EXPECT_EQ(dry.Out, "0.0 3\n0.1 1\n0.2 3\n1.0 1\n8 cells in 4 maps would change; nothing was written\n");
    EXPECT_EQ(ReadAll(r.Rom), before);

    const QString copy = r.Dir.File("copy.gba");
    const CliRun run = CliRun::Run({"replace-block", r.Rom, "0", "5", "8", "--to", copy});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // 0.0 and 0.2 share their cells: five cells in the file, one byte each.
    EXPECT_TRUE(run.Out.endsWith("8 cells in 4 maps changed, 5 bytes changed\n")) << run.Out.toStdString();
    EXPECT_EQ(ReadAll(r.Rom), before);
    EXPECT_EQ(r.Cells(copy, "0.0"), Packed({8, 8, 8, Secondary + 1, Secondary + 1, 7}));
    EXPECT_EQ(r.Cells(copy, "1.0"), Packed({7, 7, 7, 7, 7, 8}));
    EXPECT_EQ(CliRun::Run({"find-block", copy, "0", "5"}).Out, "");
}

TEST(BlockCommandsCli, ReplaceBlockReachesOnlyTheMapsListed) {
    BlockRom r;
    const CliRun run = CliRun::Run({"replace-block", r.Rom, "0", "5", "6", "--maps", "0.1,1.0"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("0.1 1\n1.0 1\n2 cells in 2 maps changed")) << run.Out.toStdString();
    EXPECT_EQ(CliRun::Run({"find-block", r.Rom, "0", "5"}).Out, "0.0 3\n0.2 3\n");

    // 0.2 shares the cells of 0.0: it changes too, and the command says so.
    const CliRun shared = CliRun::Run({"replace-block", r.Rom, "0", "5", "6", "--maps", "0.0", "--dry-run"});
    EXPECT_EQ(shared.Err, "0.2 shares its cells with 0.0 and changes with it\n");

    const QByteArray before = ReadAll(r.Rom);
    const CliRun missing = CliRun::Run({"replace-block", r.Rom, "0", "5", "6", "--maps", "0.0,2.0"});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains("There is no map 2.0; nothing was written"))
        << missing.Err.toStdString();
    EXPECT_EQ(ReadAll(r.Rom), before);
    EXPECT_EQ(CliRun::Run({"replace-block", r.Rom, "0", "5", "6", "--maps", "zero"}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"replace-block", r.Rom, "0", "5", "6", "--dry-run", "--to", "x.gba"}).ExitCode, 2);
}

TEST(BlockCommandsCli, PastePutsAPieceIntoAMapCutAtItsEdges) {
    BlockRom r;
    // 2 x 2: blocks 40, 41 / 42, 43 with permission 0x0C.
    const QString piece = r.WritePiece(
        QByteArray(R"({"width": 2, "height": 2, "cells": [)") + QByteArray::number(MapCell::Pack(40, 12)) +
        "," + QByteArray::number(MapCell::Pack(41, 12)) + "," + QByteArray::number(MapCell::Pack(42, 12)) +
        "," + QByteArray::number(MapCell::Pack(43, 12)) +
        R"(], "primaryTileset": 0, "secondaryTileset": 1})");
    const CliRun run = CliRun::Run({"paste", r.Rom, "1.0", "2", "-1", piece});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("1 cells of 1.0 changed")) << run.Out.toStdString();
    std::vector<int> expected = Packed({7, 7, 7, 7, 7, 5});
    expected[2] = MapCell::Pack(42, 12);
    EXPECT_EQ(r.Cells(r.Rom, "1.0"), expected);

    const CliRun whole = CliRun::Run({"paste", r.Rom, "1.0", "0", "0", piece});
    EXPECT_TRUE(whole.Out.startsWith("4 cells of 1.0 changed")) << whole.Out.toStdString();
    EXPECT_EQ(r.Cells(r.Rom, "1.0")[4], MapCell::Pack(43, 12));
}

TEST(BlockCommandsCli, PasteRefusesWhatIsNoPieceAndWritesNothing) {
    BlockRom r;
    const QByteArray before = ReadAll(r.Rom);
    const QString piece = r.WritePiece(R"({"width": 2, "height": 2, "cells": [1, 2, 3]})");
    const CliRun run = CliRun::Run({"paste", r.Rom, "1.0", "0", "0", piece});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("is not a piece of cells: \"cells\" must be an array"))
        << run.Err.toStdString();
    EXPECT_EQ(CliRun::Run({"paste", r.Rom, "9.9", "0", "0",
                           r.WritePiece(R"({"width": 1, "height": 1, "cells": [1]})")})
                  .ExitCode,
              1);
    EXPECT_EQ(CliRun::Run({"paste", r.Rom, "1.0", "a", "0", piece}).ExitCode, 2);
    EXPECT_EQ(ReadAll(r.Rom), before);
}

} // namespace
