// A piece of cells as the clipboard holds it: its JSON, what is refused, and
// a piece from another tileset pair.

#include "mapedit/MapEditFixture.h"

#include "maps/TilesetNumbers.h"
#include "selection/CellPiece.h"
#include "selection/PiecePicture.h"
#include "selection/PieceTilesets.h"

namespace {

TEST(CellPiece, JsonHasTheKeysInTheirOrderAndReadsBack) {
    CellPiece p;
    p.Width = 2;
    p.Height = 1;
    p.Cells = {MapCell::Pack(0x201, 0x0C), 5};
    p.PrimaryTileset = 0;
    p.SecondaryTileset = 7;
    const QByteArray json = p.ToJson();
    EXPECT_EQ(json, QByteArray(R"({"width": 2, "height": 1, "cells": [12801,5], "primaryTileset": 0, )"
                               R"("secondaryTileset": 7})"));
    QString error;
    const std::optional<CellPiece> back = CellPiece::FromJson(json, error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->Width, 2);
    EXPECT_EQ(back->Height, 1);
    EXPECT_EQ(back->Cells, p.Cells);
    EXPECT_EQ(back->PrimaryTileset, 0);
    EXPECT_EQ(back->SecondaryTileset, 7);
}

TEST(CellPiece, APieceWithoutItsPairIsTakenAsNumbers) {
    QString error;
    const std::optional<CellPiece> p =
        CellPiece::FromJson(R"({"width": 1, "height": 1, "cells": [3]})", error);
    ASSERT_TRUE(p) << error.toStdString();
    EXPECT_EQ(p->PrimaryTileset, -1);
    EXPECT_EQ(p->SecondaryTileset, -1);
}

TEST(CellPiece, WhatIsNoPieceIsRefusedWithTheReason) {
    struct Case {
        const char* Json;
        const char* Reason;
    };
    const Case cases[] = {
        {"{\"width\": 1", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"width": 0, "height": 1, "cells": []})", "\"width\" and \"height\""},
        {R"({"width": 1.5, "height": 1, "cells": [1]})", "\"width\" and \"height\""},
        {R"({"width": 300, "height": 300, "cells": []})", "at most 65536 cells"},
        {R"({"width": 2, "height": 1, "cells": [1]})", "array of width x height = 2"},
        {R"({"width": 1, "height": 1, "cells": "1"})", "\"cells\" must be"},
        {R"({"width": 2, "height": 1, "cells": [1, 65536]})", "cell 1 is not"},
        {R"({"width": 1, "height": 1, "cells": [-1]})", "cell 0 is not"},
        {R"({"width": 1, "height": 1, "cells": [1], "secondaryTileset": "2"})", "\"secondaryTileset\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        QString error;
        EXPECT_FALSE(CellPiece::FromJson(c.Json, error));
        EXPECT_TRUE(error.contains(c.Reason)) << error.toStdString();
    }
}

TEST(CellPiece, FlippingReversesColumnsOrRows) {
    CellPiece p;
    p.Width = 3;
    p.Height = 2;
    p.Cells = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(p.Flipped(true).Cells, (std::vector<uint16_t>{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(p.Flipped(false).Cells, (std::vector<uint16_t>{4, 5, 6, 1, 2, 3}));
}

// Map 0.0 uses tilesets 0 and 1, the last map of bank 0 tilesets 0 and 2.
class PiecePairsTest : public MapEditTest {
protected:
    void SetUp() override {
        RomBuilder b(GameFamily::E);
        b.Map(0, 0).SecondaryTileset = 1;
        MapPlan other;
        other.SecondaryTileset = 2;
        b.AddMap(0, other);
        Other = "0." + QString::number(b.MapCount(0) - 1);
        Built = b.Build();
        // Tileset 3 becomes a copy of tileset 1: other numbers, the same pictures.
        Built.Image.replace(int(Built.Tilesets[3].Header), TilesetNumbers::HeaderSize,
                            Built.Image.mid(int(Built.Tilesets[1].Header), TilesetNumbers::HeaderSize));
        ASSERT_TRUE(F.LoadRom(Built));
        Open("0.0");
        for (int block = 0; block < TilesetPair::MaxBlocks; ++block)
            FirstPair[size_t(block)] = BlockImage(block);
    }
    void Open(const QString& ref) {
        S().CurrentMapRef = ref;
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_EQ(S().CurrentMapRef, ref);
    }
    // Primary blocks 1 to 4 and secondary blocks 0x200 to 0x207, one cell each.
    CellPiece PieceOfMixedBlocks() {
        CellPiece p;
        p.Width = 12;
        p.Height = 1;
        for (int b = 1; b <= 4; ++b)
            p.Cells.push_back(MapCell::Pack(b, 0));
        for (int b = 0x200; b < 0x208; ++b)
            p.Cells.push_back(MapCell::Pack(b, 0));
        p.PrimaryTileset = 0;
        p.SecondaryTileset = 1;
        return p;
    }
    std::array<QImage, TilesetPair::MaxBlocks> FirstPair;
    QString Other;
};

TEST_F(PiecePairsTest, OnlyCellsOfTheOtherSecondaryWhosePicturesDifferAreCounted) {
    const CellPiece piece = PieceOfMixedBlocks();
    EXPECT_TRUE(PieceTilesets::SamePair(S(), piece));
    EXPECT_EQ(PieceTilesets::DifferingCells(S(), piece), 0);

    Open(Other);
    EXPECT_FALSE(PieceTilesets::SamePair(S(), piece));
    int expected = 0;
    for (int b = 0x200; b < 0x208; ++b)
        expected += FirstPair[size_t(b)] != BlockImage(b) ? 1 : 0;
    ASSERT_GT(expected, 0) << "the two secondaries should look different";
    EXPECT_EQ(PieceTilesets::DifferingCells(S(), piece), expected);

    // A piece of primary blocks alone looks the same on both maps.
    CellPiece primaryOnly = piece;
    primaryOnly.Width = 4;
    primaryOnly.Cells.resize(4);
    EXPECT_EQ(PieceTilesets::DifferingCells(S(), primaryOnly), 0);
}

TEST_F(PiecePairsTest, BlocksOfAnotherTilesetThatLookTheSameAreNotCounted) {
    CellPiece piece = PieceOfMixedBlocks();
    piece.SecondaryTileset = 3;
    EXPECT_FALSE(PieceTilesets::SamePair(S(), piece));
    EXPECT_EQ(PieceTilesets::DifferingCells(S(), piece), 0);
    // A tileset number this ROM does not have cannot be compared: every cell of it counts.
    piece.SecondaryTileset = 9999;
    EXPECT_EQ(PieceTilesets::DifferingCells(S(), piece), 8);
}

TEST_F(PiecePairsTest, ThePiecesPictureShowsTheBlocksOfTheMapItGoesInto) {
    Open(Other);
    const CellPiece piece = PieceOfMixedBlocks();
    const QImage picture = PiecePicture::Render(S(), piece, false);
    ASSERT_EQ(picture.size(), QSize(12 * 16, 16));
    for (int x = 0; x < piece.Width; ++x)
        EXPECT_EQ(CellOf(picture, x, 0), BlockImage(MapCell::BlockOf(piece.At(x, 0)))) << x;
}

} // namespace
