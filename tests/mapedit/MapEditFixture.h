#pragma once

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "maps/MapCell.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

// A session with map 0.0 of a synthetic image open: its cells are given
// row by row as block numbers (and optionally permissions), so that a test
// can state the few cells it is about. Status texts and the canvas hooks
// are recorded.
class MapEditTest : public ::testing::Test {
protected:
    Session& S() { return *F.S; }
    LoadedMap& Map() { return S().LoadedMap; }

    // Opens a width x height map whose cell (x, y) holds block blocks[y][x]
    // (permission perms[y][x], or 0).
    void OpenMap(const std::vector<std::vector<int>>& blocks, const std::vector<std::vector<int>>& perms = {},
                 GameFamily family = GameFamily::E) {
        const int height = int(blocks.size());
        const int width = int(blocks.front().size());
        RomBuilder b(family);
        MapPlan& plan = b.Map(0, 0);
        plan.Width = width;
        plan.Height = height;
        plan.Cells.clear();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                plan.Cells.push_back(MapCell::Pack(blocks[size_t(y)][size_t(x)],
                                                   perms.empty() ? 0 : perms[size_t(y)][size_t(x)]));
        Built = b.Build();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        S().CurrentMapRef = "0.0";
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_EQ(Map().MapWidth, width);
        ASSERT_EQ(Map().MapHeight, height);
        ASSERT_TRUE(S().Gfx.Pictures.MapPictureDrawn());
        F.Msg.Clear();
        S().MapChanged = false;
        S().MapUi.SetStatus = [this](int panel, const QString& text) {
            if (panel == 0)
                Status << text;
        };
    }

    // A uniform map of block.
    void OpenPlainMap(int width, int height, int block = 1) {
        OpenMap(std::vector<std::vector<int>>(size_t(height), std::vector<int>(size_t(width), block)));
    }

    int BlockAt(int x, int y) { return Map().CellBlocks[size_t(y * Map().MapWidth + x)]; }
    int PermissionAt(int x, int y) { return Map().CellPermissions[size_t(y * Map().MapWidth + x)]; }
    std::vector<std::vector<int>> Blocks() {
        std::vector<std::vector<int>> rows(Map().MapHeight, std::vector<int>(Map().MapWidth));
        for (int y = 0; y < Map().MapHeight; ++y)
            for (int x = 0; x < Map().MapWidth; ++x)
                rows[size_t(y)][size_t(x)] = BlockAt(x, y);
        return rows;
    }
    std::vector<std::vector<int>> Permissions() {
        std::vector<std::vector<int>> rows(Map().MapHeight, std::vector<int>(Map().MapWidth));
        for (int y = 0; y < Map().MapHeight; ++y)
            for (int x = 0; x < Map().MapWidth; ++x)
                rows[size_t(y)][size_t(x)] = PermissionAt(x, y);
        return rows;
    }

    static QImage CellOf(const QImage& picture, int x, int y) { return picture.copy(x * 16, y * 16, 16, 16); }
    QImage MapCellPicture(int x, int y) { return CellOf(S().Gfx.Pictures.MapPicture, x, y); }
    const QImage& BlockImage(int block) { return S().Gfx.Tilesets.BlockImage(block); }
    // A picture of the block with the grid's top and left edges drawn black.
    static QImage WithGridEdges(QImage picture) {
        for (int i = 0; i < 16; ++i) {
            picture.setPixelColor(i, 0, Qt::black);
            picture.setPixelColor(0, i, Qt::black);
        }
        return picture;
    }

    SessionFixture F;
    BuiltRom Built;
    QStringList Status;
};
