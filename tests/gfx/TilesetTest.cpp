#include "gfx/GfxFixture.h"

#include "gfx/BlockPalette.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapOpening.h"
#include "sample/SampleArt.h"

namespace {
// A pair filled by hand: tile t's pixels all have colour number (t % 16),
// except tile 5, whose pixel (x, y) has number (x + 2 y) % 16, so every flip
// shows; palette p colour c is (16 p + c, 255 - c, p).
void FillPair(TilesetPair& t, int tilesetHeight) {
    // The reset comes first because the loops below write 1024 * 32 = 32768 bytes into each
    // tileset's TileData without checking its size.
    t.ResetForRom(tilesetHeight);
    for (TGFX* g : {&t.PrimaryGfx, &t.SecondaryGfx}) {
        // Two pixels share a byte, so multiplying by 0x11 puts the number in both halves: tile 18
        // has number 2 and is filled with 0x22.
        for (int tile = 0; tile < 1024; ++tile)
            for (int i = 0; i < 32; ++i)
                g->TileData[tile * 32 + i] = uint8_t((tile % 16) * 0x11);
        // A row is 4 bytes and the left pixel of a pair sits in the low half. For x = 2, y = 1 the
        // pixels have numbers 4 and 5, so byte 5 * 32 + 4 + 1 = 165 becomes 0x54.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; x += 2)
                g->TileData[5 * 32 + y * 4 + x / 2] =
                    uint8_t(((x + 2 * y) % 16) | (((x + 1 + 2 * y) % 16) << 4));
    }
    // Red alone is 16 p + c, which differs for all 256 colours, so a pixel drawn with the wrong
    // palette or number cannot match by accident.
    for (int p = 0; p < 16; ++p)
        for (int c = 0; c < 16; ++c)
            t.MapPalette.Colors[p * 16 + c] = MakeRgb(16 * p + c, 255 - c, p);
}

RgbColor ColorOf(const TilesetPair& t, int palette, int number) {
    return t.MapPalette.Colors[palette * 16 + number];
}

// Entries 0 to 3 are the bottom layer and 4 to 7 the top one, each in the order top left, top
// right, bottom left, bottom right. Entries not listed keep the value a new Block gives them.
Block BlockOf(std::initializer_list<TileEntry> entries) {
    Block b;
    int i = 0;
    for (const TileEntry& e : entries)
        b.Entries[i++] = e;
    return b;
}

QImage Compose(const TilesetPair& t, int height, const Block& b) {
    QImage picture = PictureOps::NewPicture(16, 16);
    ComposeBlock(t, height, b, picture);
    return picture;
}
} // namespace

// The record is 24 bytes: the compression byte, an uninterpreted byte, a 16-bit value and five
// little-endian pointers at 4, 8, 12, 16 and 20. The test goes from bytes to fields and back
// again, so a field lost on either way shows.
TEST(TilesetRecords, HeaderKeepsZeroPointersAndTheUninterpretedBytes) {
    uint8_t raw[24] = {1, 0x5A, 0x34, 0x12};
    const uint32_t pointers[5] = {0x08123456, 0x09ABCDEF, 0x08000400, 0x080A0000, 0};
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            raw[4 + 4 * i + k] = uint8_t(pointers[i] >> (8 * k));
    const TilesetHeader h = TilesetHeader::FromBytes(raw);
    EXPECT_TRUE(h.IsCompressed());
    EXPECT_EQ(h.TilesPointer, 0x123456);
    EXPECT_EQ(h.PalettesPointer, 0xABCDEF) << "only the low 24 bits";
    // The families keep the behaviours pointer in different fields: E reads the one at 16, FRLG
    // the one at 20, which is 0 here.
    EXPECT_EQ(h.BehavioursPointer(GameFamily::E), 0x0A0000);
    EXPECT_EQ(h.BehavioursPointer(GameFamily::FRLG), 0);
    uint8_t back[24];
    h.ToBytes(back);
    EXPECT_EQ(back[1], 0x5A);
    EXPECT_EQ(back[2] | (back[3] << 8), 0x1234);
    // Byte 11 is the top byte of the palettes pointer at 8. It was read as 0x09ABCDEF, kept as
    // 0xABCDEF and is written as 0x08ABCDEF, so the 0x09 does not survive the round trip.
    EXPECT_EQ(back[11], 0x08) << "pointers are written in the 0x08 form";
    // Zero is exempt from the 0x08 form; with it an absent pointer would turn into 0x08000000, the
    // start of the ROM.
    for (int k = 20; k < 24; ++k)
        EXPECT_EQ(back[k], 0) << "a 0 at 20 stays 0";
    TilesetHeader none;
    none.Compressed = 2;
    EXPECT_FALSE(none.IsCompressed()) << "only 1 means compressed";
}

// The low 10 bits are the tile, bit 10 the horizontal flip, bit 11 the vertical one and the top 4
// bits the palette. 0x1C05 is thus 0x1000 + 0x800 + 0x400 + 5, and Make gives 0xF000 + 0x400 +
// 0x3FF = 0xF7FF.
TEST(TilesetRecords, TileEntryFields) {
    const TileEntry e{0x1C05};
    EXPECT_EQ(e.TileNumber(), 5);
    EXPECT_TRUE(e.HFlip());
    EXPECT_TRUE(e.VFlip());
    EXPECT_EQ(e.PaletteNumber(), 1);
    EXPECT_EQ(TileEntry::Make(0x3FF, 15, true, false).Value, 0xF7FF);
}

class BlockCompositionTest : public GfxTest {};

TEST_F(BlockCompositionTest, FlipsMirrorTheTile) {
    TilesetPair& t = S().Gfx.Tilesets;
    FillPair(t, 32);
    struct Case {
        uint16_t Entry;
        bool H, V;
    };
    for (const Case c : {Case{0x1005, false, false}, Case{0x1405, true, false}, Case{0x1805, false, true},
                         Case{0x1C05, true, true}}) {
        // Only entry 0 is set, so the loops look at the top-left 8 x 8 pixels alone.
        const QImage picture = Compose(t, 32, BlockOf({TileEntry{c.Entry}}));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // A flip reads the source from the far side. With 0x1C05 pixel (0, 0) comes from
                // (7, 7), whose number is (7 + 14) % 16 = 5; with 0x1405 it comes from (7, 0),
                // number 7.
                const int sx = c.H ? 7 - x : x, sy = c.V ? 7 - y : y;
                ASSERT_EQ(PixelOf(picture, x, y), ColorOf(t, 1, (sx + 2 * sy) % 16))
                    << std::hex << c.Entry << " at " << x << "," << y;
            }
    }
}

TEST_F(BlockCompositionTest, QuartersGoToTheirCorners) {
    TilesetPair& t = S().Gfx.Tilesets;
    FillPair(t, 32);
    // Tiles 1 to 4 are each of a single colour, so one pixel in a quarter is enough to tell which
    // tile landed there.
    const QImage picture = Compose(t, 32,
                                   BlockOf({TileEntry::Make(1, 0), TileEntry::Make(2, 0),
                                            TileEntry::Make(3, 0), TileEntry::Make(4, 0)}));
    EXPECT_EQ(PixelOf(picture, 0, 0), ColorOf(t, 0, 1));
    EXPECT_EQ(PixelOf(picture, 15, 0), ColorOf(t, 0, 2));
    EXPECT_EQ(PixelOf(picture, 0, 15), ColorOf(t, 0, 3));
    EXPECT_EQ(PixelOf(picture, 8, 8), ColorOf(t, 0, 4));
}

TEST_F(BlockCompositionTest, TopLayerLeavesOutColourNumberZeroOnly) {
    TilesetPair& t = S().Gfx.Tilesets;
    FillPair(t, 32);
    // Palette 2's colour 5 looks exactly like its colour 0, but is another number.
    t.MapPalette.Colors[2 * 16 + 5] = t.MapPalette.Colors[2 * 16];
    const TileEntry bottom = TileEntry::Make(0, 3); // colour 0 of palette 3: drawn, opaque
    // Each top quarter tries one case: tile 5 mixes see-through and drawn pixels, tile 0 is
    // see-through, tile 7 covers, and tile 16 has number 0 although its tile number is not 0.
    const QImage picture =
        Compose(t, 32,
                BlockOf({bottom, bottom, bottom, bottom, TileEntry::Make(5, 2), TileEntry::Make(0, 2),
                         TileEntry::Make(7, 2), TileEntry::Make(16, 2)}));
    EXPECT_EQ(PixelOf(picture, 8, 0), ColorOf(t, 3, 0)) << "colour 0 on top is transparent";
    EXPECT_EQ(PixelOf(picture, 0, 8), ColorOf(t, 2, 7)) << "other colours cover the bottom";
    EXPECT_EQ(PixelOf(picture, 8, 8), ColorOf(t, 3, 0)) << "tile 16 is colour 0 too";
    // Tile 5 pixel (5, 0) has number 5: drawn, although its colour equals colour 0.
    ASSERT_NE(ColorOf(t, 2, 0), ColorOf(t, 3, 0));
    EXPECT_EQ(PixelOf(picture, 5, 0), ColorOf(t, 2, 0));
    EXPECT_EQ(PixelOf(picture, 1, 0), ColorOf(t, 2, 1));
    EXPECT_EQ(PixelOf(picture, 0, 0), ColorOf(t, 3, 0)) << "tile 5 pixel (0, 0) is colour number 0";
}

// An 8-bit tile names one of all 256 colours itself: the entry's palette
// number does not move it, and number 0 is the see-through one on top.
TEST_F(BlockCompositionTest, EightBitTilesUseTheWholeColourList) {
    TilesetPair& t = S().Gfx.Tilesets;
    FillPair(t, 32);
    // At 8 bits a pixel is a whole byte and a tile takes 64 bytes instead of 32, so the offsets
    // below count in 64s: tile 2 starts at byte 128.
    t.PrimaryGfx.BitsPerPixel = 8;
    // Tile 2: pixel (x, y) has number 0x20 + 8 y + x; tile 3 is number 0 but
    // for pixel (7, 7), which is 0xC3.
    std::fill(t.PrimaryGfx.TileData.begin(), t.PrimaryGfx.TileData.begin() + 4 * 64, uint8_t(0));
    for (int i = 0; i < 64; ++i)
        t.PrimaryGfx.TileData[2 * 64 + i] = uint8_t(0x20 + i);
    t.PrimaryGfx.TileData[3 * 64 + 63] = 0xC3;
    // Palettes 5 and 9 are neither 0 nor equal, so adding an entry's palette to the number would
    // shift the colours and fail the comparison.
    const TileEntry bottom = TileEntry::Make(2, 5);
    const TileEntry top = TileEntry::Make(3, 9);
    const QImage picture = Compose(t, 32, BlockOf({bottom, bottom, bottom, bottom, top, top, top, top}));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int number = 0x20 + 8 * y + x;
            // The number splits into palette and colour as FillPair laid them out. Pixel (1, 1)
            // has 0x29, palette 2 colour 9, so (41, 246, 2); pixel (7, 7) shows the top tile's
            // 0xC3, palette 12 colour 3, so (195, 252, 12).
            const RgbColor expected = x == 7 && y == 7 ? MakeRgb(16 * 0xC + 3, 255 - 3, 0xC)
                                                       : MakeRgb(16 * (number >> 4) + (number & 15),
                                                                 255 - (number & 15), number >> 4);
            ASSERT_EQ(PixelOf(picture, x, y), expected) << x << "," << y;
        }
}

TEST_F(BlockCompositionTest, TileNumbersCrossIntoTheSecondaryAtTilesetHeight) {
    struct Case {
        int Height;
        int Tile;
        bool Secondary;
        int LocalRow;
    };
    // There are 16 tiles to a row, so height 32 puts the first secondary tile at 512 and height 40
    // at 640. Tile 1023 is in row 63, which at height 40 is the secondary's row 63 - 40 = 23.
    const Case cases[] = {{32, 512, true, 0},
                          {40, 512, false, 32},
                          {40, 640, true, 0},
                          {32, 511, false, 31},
                          {40, 1023, true, 23}};
    for (const Case& c : cases) {
        TilesetPair& t = S().Gfx.Tilesets;
        FillPair(t, c.Height);
        // DrawTileByNumber gets no height argument, so the tables must hold the same height that
        // FillPair and Compose are given, or the two ways of finding a tile could not be compared.
        S().Tables.TilesetHeight = c.Height;
        // Mark the tile's first byte in both tilesets with a colour of its own.
        const int local = c.LocalRow * 16 + c.Tile % 16;
        // The low half of a tile's first byte is pixel (0, 0), which gets number 14 in the primary
        // and 13 in the secondary. A lookup in the wrong tileset therefore shows the other colour.
        t.PrimaryGfx.TileData[local * 32] = 0x0E;
        t.SecondaryGfx.TileData[local * 32] = 0x0D;
        const QImage& tile = DrawTileByNumber(S(), c.Tile, 4);
        // Comparing addresses shows that the returned reference is the bitmap of the tileset
        // itself and not a picture kept elsewhere.
        EXPECT_EQ(&tile, c.Secondary ? &t.SecondaryGfx.TileBitmap : &t.PrimaryGfx.TileBitmap) << c.Tile;
        EXPECT_EQ(PixelOf(tile, 0, 0), ColorOf(t, 4, c.Secondary ? 0xD : 0xE))
            << c.Tile << " at " << c.Height;
        // The other quarters and the top layer use blank tile 16, which the
        // markers (on local tiles 0..) never touch.
        Block b;
        // Tile 16 has only colour number 0, so the top layer is see-through and the marker under
        // it stays visible.
        b.Entries.fill(TileEntry::Make(16, 0));
        b.Entries[0] = TileEntry::Make(c.Tile, 4);
        const QImage block = Compose(t, c.Height, b);
        EXPECT_EQ(PixelOf(block, 0, 0), PixelOf(tile, 0, 0)) << "composition finds the same tile";
    }
}

// Runs the loader on a built ROM. A test calls Load, patches the ROM through the Put helpers at
// the offsets Built_ gives, then calls LoadTilesets and checks Pair().
class TilesetLoadTest : public GfxTest {
protected:
    // Describes the ROM of the latest Load. Built_ returns references into it, so offsets must be
    // fetched again after another Load.
    BuiltRom Built;

    // A failed assertion leaves only this helper, not the test that called it. The messages are
    // cleared at the end so that a later check for an empty log sees just what came after loading.
    void Load(GameFamily family) {
        Built = RomBuilder(family).Build();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        F.Msg.Clear();
    }
    TilesetPair& Pair() { return S().Gfx.Tilesets; }
    const BuiltTileset& Built_(int n) const { return Built.Tilesets[size_t(n)]; }
    void PutWord(RomOffset at, int value) { S().Rom.WriteWord(at, value); }
    void PutPointerField(RomOffset at, RomOffset target) { S().Rom.WriteLong(at, ToRomPointer(target)); }
    // A palette whose colour 0 differs from the picture's top-left pixel.
    int PaletteUnlike(const QImage& image) {
        for (int p = 0; p < 16; ++p)
            if (Pair().MapPalette.Colors[p * 16] != PixelOf(image, 0, 0))
                return p;
        return 0;
    }
    // Makes block k of a tileset's block data tile 0 in that palette on both
    // layers: a block wholly in colour 0 of the palette.
    void PaintSolid(RomOffset blocks, int k, int palette) {
        // A block is 8 entries of 2 bytes, so block k starts at 16 k. Palette 10 gives 0xA000:
        // tile 0 without flips. The bottom layer draws its colour 0 and the top layer's is
        // see-through, which needs a tile 0 made of colour number 0 alone.
        for (int e = 0; e < 8; ++e)
            PutWord(blocks + 16 * k + 2 * e, palette << 12);
    }
    // The comparison is with the palette as it is now, not as it was when the block was composed.
    // A picture left from an older palette therefore fails once that colour has changed.
    bool IsSolid(const QImage& image, int palette) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (PixelOf(image, x, y) != Pair().MapPalette.Colors[palette * 16])
                    return false;
        return true;
    }
};

TEST_F(TilesetLoadTest, LoadsBothTilesetsOfThePair) {
    Load(GameFamily::E);
    LoadTilesets(S(), 0, 1);
    TilesetPair& t = Pair();
    EXPECT_EQ(t.PrimaryNumber, 0);
    EXPECT_EQ(t.SecondaryNumber, 1);
    EXPECT_EQ(t.PrimaryHeaderOffset, Built_(0).Header);
    EXPECT_EQ(t.SecondaryBlocks, Built_(1).Blocks);
    EXPECT_EQ(t.SecondaryBehaviours, Built_(1).Behaviours);
    EXPECT_EQ(t.Teil1Bloecke, 512);
    EXPECT_EQ(t.BlockCount, 512 + Built_(1).BlockCount);
    // The compressed primary decodes to its tile art.
    ASSERT_TRUE(Built_(0).Compressed);
    const QByteArray art = SampleTileset(GameFamily::E, ArtSet::General).Tiles;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(t.PrimaryGfx.TileData.data()), art.size()), art);
    EXPECT_EQ(t.PrimaryGfx.StoredSize, Built_(0).TilesSize);
    EXPECT_FALSE(t.PrimaryGfx.IsCompressed);
    for (int k = 0; k < TilesetPair::SlotCount; ++k)
        ASSERT_EQ(t.HasImage(k), k < t.BlockCount) << k;
    EXPECT_EQ(t.BlockImage(0).size(), QSize(16, 16));
    EXPECT_FALSE(S().Gfx.Pictures.BlockPalette.isNull());
    EXPECT_TRUE(F.Msg.Log.empty()) << F.Msg.Texts().join(" | ").toStdString();
}

// The block pictures are composed as the map draws them; the palette draws
// every block without keeping a picture of it, and all of them show the
// colours as they were when the pair was composed until it is composed again.
TEST_F(TilesetLoadTest, BlockPicturesAreComposedOnUseInTheColoursOfTheirLoad) {
    Load(GameFamily::E);
    LoadTilesets(S(), 0, 1);
    TilesetPair& t = Pair();
    const auto composed = [&] {
        return std::count_if(t.ComposedPictures.begin(), t.ComposedPictures.end(),
                             [](const QImage& picture) { return !picture.isNull(); });
    };
    EXPECT_LE(composed(), 1) << "at most the selected block of the palette";
    const QImage palette = S().Gfx.Pictures.BlockPalette;
    const int perRow = palette.width() / 16;
    for (int k : {1, 2, 512}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(t.HasImage(k));
        EXPECT_EQ(palette.copy(16 * (k % perRow), 16 * (k / perRow), 16, 16), t.BlockImage(k));
    }
    EXPECT_LE(composed(), 4);
    EXPECT_TRUE(t.BlockImage(t.BlockCount).isNull());
    EXPECT_TRUE(t.BlockImage(-1).isNull());

    // A colour changed in memory: neither a composed nor a new picture shows
    // it until the blocks are composed again.
    const RgbColor before = PixelOf(t.BlockImage(1), 0, 0);
    const QImage third = t.BlockImage(3);
    for (RgbColor& colour : t.MapPalette.Colors)
        colour = MakeRgb(1, 2, 3);
    t.ComposedPictures[3] = QImage();
    EXPECT_EQ(PixelOf(t.BlockImage(1), 0, 0), before);
    EXPECT_EQ(t.BlockImage(3), third);
    RebuildAllBlockImages(S());
    EXPECT_EQ(PixelOf(t.BlockImage(1), 0, 0), MakeRgb(1, 2, 3));
    EXPECT_EQ(PixelOf(t.BlockImage(3), 0, 0), MakeRgb(1, 2, 3));
}

TEST_F(TilesetLoadTest, EachTilesetSuppliesItsShareOfThePalettes) {
    struct Case {
        GameFamily Family;
        int LastPrimary;
    };
    // The last palette taken from the primary is 6 for FRLG and 5 for the other two; those after
    // it come from the secondary.
    for (const Case c : {Case{GameFamily::FRLG, 6}, Case{GameFamily::E, 5}, Case{GameFamily::RS, 5}}) {
        Load(c.Family);
        // Mark colour 0 of the palettes around the split in both tilesets.
        for (int p = c.LastPrimary; p <= c.LastPrimary + 1; ++p) {
            // A palette is 16 colours of 2 bytes, hence 32 p. Both tilesets are marked on both
            // sides of the split: for E the primary has 0x0105 and 0x0106 and the secondary 0x0205
            // and 0x0206, and the pair must end up with 0x0105 and 0x0206.
            PutWord(Built_(0).Palettes + 32 * p, 0x0100 + p);
            PutWord(Built_(1).Palettes + 32 * p, 0x0200 + p);
        }
        LoadTilesets(S(), 0, 1);
        const TPalette& pal = Pair().MapPalette;
        EXPECT_EQ(pal.Colors[c.LastPrimary * 16], TPalette::GbaToColor(0x0100 + c.LastPrimary));
        EXPECT_EQ(pal.Colors[(c.LastPrimary + 1) * 16], TPalette::GbaToColor(0x0200 + c.LastPrimary + 1))
            << "palette " << c.LastPrimary + 1 << " comes from the secondary, at its own slot";
        F.Reset();
    }
}

TEST_F(TilesetLoadTest, SecondaryBlockCountFollowsTheBehaviourDistance) {
    struct Case {
        GameFamily Family;
        int Distance;  // behaviours after blocks
        int BlocksKey; // the tileset ini's "Blocks" for the secondary; -1: none
        int Expected;
    };
    // A block takes 16 bytes, so 0x1800 bytes are 384 blocks and 512 + 384 = 896. FRLG has 640
    // primary blocks: 0x1000 gives 640 + 256 = 896, 0x2000 would give 1152 and is cut to 1024, and
    // the key gives 640 + 200 = 840. Behaviours lying before the blocks count as no secondary
    // blocks.
    const Case cases[] = {
        {GameFamily::E, 0x1800, -1, 896},     {GameFamily::E, 0x2000, -1, 1024},
        {GameFamily::FRLG, 0x2000, -1, 1024}, {GameFamily::FRLG, 0x2000, 200, 840},
        {GameFamily::FRLG, 0x1000, -1, 896},  {GameFamily::E, -0x100, -1, 512},
    };
    for (const Case& c : cases) {
        Load(c.Family);
        // The pointer must go into the field this family reads, or the distance would not change.
        const int field = c.Family == GameFamily::FRLG ? 20 : 16;
        PutPointerField(Built_(1).Header + field, Built_(1).Blocks + c.Distance);
        // The ini section is the tileset's number. With -1 no key is written, so the count has to
        // come from the distance.
        if (c.BlocksKey >= 0)
            S().TilesetIniFile.WriteInteger("1", "Blocks", c.BlocksKey);
        LoadTilesets(S(), 0, 1);
        EXPECT_EQ(Pair().BlockCount, c.Expected) << int(c.Family) << " distance " << c.Distance;
        for (int k = 0; k < TilesetPair::SlotCount; ++k)
            ASSERT_EQ(Pair().HasImage(k), k < c.Expected) << k;
        F.Reset();
    }
}

TEST_F(TilesetLoadTest, RomIniCountWinsAndBadCountsStayInsideTheSlots) {
    struct Case {
        int AnzBloecke;
        int Teil1; // profile value
        int ExpectedTeil1, Expected;
    };
    // Both values are limited, the primary part first. 5000 secondary blocks are cut to the 512
    // slots left after 512, and -7 counts as 0. A primary part of 2000 becomes 1024 and leaves no
    // room for the 300, while -40 becomes 0 and leaves 0 + 300.
    const Case cases[] = {{100, 512, 512, 612},
                          {-7, 512, 512, 512},
                          {5000, 512, 512, 1024},
                          {300, 2000, 1024, 1024},
                          {300, -40, 0, 300}};
    for (const Case& c : cases) {
        Load(GameFamily::E);
        S().RomIniFile.WriteInteger("AnzBlöcke", "1", c.AnzBloecke);
        S().ProfileIni.WriteInteger("Version:BPE", "Teil1Bloecke", c.Teil1);
        LoadTilesets(S(), 0, 1);
        EXPECT_EQ(Pair().Teil1Bloecke, c.ExpectedTeil1) << c.AnzBloecke;
        EXPECT_EQ(Pair().BlockCount, c.Expected) << c.AnzBloecke;
        // 1024 is one past the highest count the cases allow, so HasImage must also answer for a
        // number outside the slots.
        EXPECT_FALSE(Pair().HasImage(1024));
        F.Reset();
        F.CopyShippedIni();
        F.Reset();
    }
}

TEST_F(TilesetLoadTest, ChangingOnlyTheSecondaryReadsOnlyItButComposesEveryBlock) {
    Load(GameFamily::E);
    // Primary block 1 is drawn in palette 10, which the secondary supplies;
    // secondary block 0 in palette 2, which the primary supplies.
    PaintSolid(Built_(0).Blocks, 1, 10);
    PaintSolid(Built_(1).Blocks, 0, 2);
    PaintSolid(Built_(2).Blocks, 0, 2);
    PutWord(Built_(1).Palettes + 32 * 10, 0x001F);
    PutWord(Built_(2).Palettes + 32 * 10, 0x7C00);
    LoadTilesets(S(), 0, 1);
    EXPECT_TRUE(IsSolid(Pair().BlockImage(1), 10));
    EXPECT_EQ(Pair().MapPalette.Colors[10 * 16], TPalette::GbaToColor(0x001F));

    // The primary's palette changes in the ROM; it is not read again with
    // another secondary.
    const RgbColor primaryColour = Pair().MapPalette.Colors[2 * 16];
    PutWord(Built_(0).Palettes + 32 * 2, 0x03E0);
    LoadTilesets(S(), 0, 2);
    EXPECT_EQ(Pair().MapPalette.Colors[2 * 16], primaryColour) << "the primary was not read again";
    EXPECT_EQ(Pair().MapPalette.Colors[10 * 16], TPalette::GbaToColor(0x7C00)) << "the secondary was";
    // The primary's block is composed again with the new secondary's palette.
    EXPECT_TRUE(IsSolid(Pair().BlockImage(1), 10));
    EXPECT_EQ(PixelOf(Pair().BlockImage(1), 0, 0), TPalette::GbaToColor(0x7C00));
    EXPECT_TRUE(IsSolid(Pair().BlockImage(512), 2));
    EXPECT_EQ(Pair().BlockCount, 512 + Built_(2).BlockCount);

    // The same pair again changes nothing at all, not even the counts.
    S().RomIniFile.WriteInteger("AnzBlöcke", "2", 3);
    S().TilesetIniFile.WriteInteger("0", "Start Pal", 9);
    LoadTilesets(S(), 0, 2);
    EXPECT_EQ(Pair().BlockCount, 512 + Built_(2).BlockCount);
    EXPECT_EQ(Pair().StartPal, 0);

    // A new primary is read; the secondary's block is composed again with its
    // palette, and the secondary's count is worked out again.
    PutWord(Built_(57).Palettes + 32 * 2, 0x7FFF);
    LoadTilesets(S(), 57, 2);
    EXPECT_EQ(Pair().PrimaryNumber, 57);
    EXPECT_TRUE(IsSolid(Pair().BlockImage(1), 10)) << "tileset 57 shares the changed block data";
    EXPECT_EQ(PixelOf(Pair().BlockImage(512), 0, 0), TPalette::GbaToColor(0x7FFF));
    EXPECT_EQ(Pair().BlockCount, 512 + 3);
    EXPECT_FALSE(Pair().HasImage(515));
}

TEST_F(TilesetLoadTest, IndoorPrimaryIsReadAgainWithEverySecondary) {
    struct Case {
        GameFamily Family;
        int Primary;
        int Other;
    };
    for (const Case c :
         {Case{GameFamily::E, 16, 17}, Case{GameFamily::FRLG, 12, 13}, Case{GameFamily::RS, 14, 15}}) {
        Load(c.Family);
        LoadTilesets(S(), c.Primary, c.Other);
        // Palette 1 belongs to the primary's share in all three families, so its colour 0,
        // Colors[16], can take this value only if the primary is read a second time.
        PutWord(Built_(c.Primary).Palettes + 32 * 1, 0x1234);
        LoadTilesets(S(), c.Primary, c.Other + 1);
        // Only FRLG's 12 and Emerald's 16 are read again; Ruby's 14 is not.
        EXPECT_EQ(Pair().MapPalette.Colors[16] == TPalette::GbaToColor(0x1234), c.Family != GameFamily::RS)
            << int(c.Family);
        F.Reset();
    }
    // Emerald's building primary starts the block editor at palette 6.
    Load(GameFamily::E);
    LoadTilesets(S(), 16, 17);
    EXPECT_EQ(Pair().StartPal, 6);
}

TEST_F(TilesetLoadTest, OpeningAMapLoadsItsPairAndARomResetsIt) {
    Load(GameFamily::E);
    S().CurrentMapRef = "1.0";
    Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    EXPECT_EQ(Pair().PrimaryNumber, RomBuilder::BuildingTileset(GameFamily::E));
    EXPECT_EQ(Pair().SecondaryNumber, RomBuilder::BuildingTileset(GameFamily::E) + 1);
    EXPECT_TRUE(S().Gfx.Pictures.MapPictureValid);
    EXPECT_FALSE(S().Gfx.Pictures.MapPicture.isNull());
    F.Msg.Clear();
    ASSERT_TRUE(RomLoader::FindTables(S()));
    RomLoader::LoadRomData(S());
    // The numbers have to be cleared with a new ROM. LoadTilesets skips a pair whose numbers it
    // already has, so a kept number would leave the old ROM's tiles in place.
    EXPECT_EQ(Pair().PrimaryNumber, TilesetPair::NoTileset);
    EXPECT_EQ(Pair().SecondaryNumber, TilesetPair::NoTileset);
    EXPECT_EQ(Pair().PrimaryGfx.TileRows, 32);
    EXPECT_EQ(Pair().SecondaryGfx.TileRows, 32);
}

TEST_F(TilesetLoadTest, WriteTilesetHeadersWritesTheKeptCopiesAndReopens) {
    Load(GameFamily::FRLG);
    S().CurrentMapRef = "0.0";
    Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    TilesetPair& t = Pair();
    ASSERT_EQ(t.SecondaryNumber, 1);
    // The edits go into the copy, not into SecondaryHeader, so the values checked at the end can
    // reach SecondaryHeader only by way of the ROM.
    t.SecondaryHeaderCopy.TilesPointer = 0x7A0000;
    t.SecondaryHeaderCopy.Byte1 = 0x42;
    WriteTilesetHeaders(S());
    const RomOffset h = Built_(1).Header;
    // The offset 0x7A0000 is kept without the ROM base and gets it back on writing: 0x087A0000.
    EXPECT_EQ(S().Rom.ReadLong(h + 4), 0x087A0000u);
    EXPECT_EQ(S().Rom.ReadByte(h + 1), 0x42);
    EXPECT_EQ(S().Rom.ReadLong(h + 16), 0u) << "FRLG's field at 16 is 0 and stays 0";
    EXPECT_EQ(S().Rom.ReadLong(h + 20), ToRomPointer(Built_(1).Behaviours));
    // The reopened map read the headers again.
    EXPECT_EQ(t.SecondaryHeader.TilesPointer, 0x7A0000);
    EXPECT_EQ(t.SecondaryHeader.Byte1, 0x42);
}

TEST_F(TilesetLoadTest, StreamCutByTheEndOfTheFileGivesBlankTilesForTheRest) {
    Load(GameFamily::E);
    // The primary's stream starts 100 bytes before the end of the file.
    const QByteArray stream = Built.Image.mid(Built_(0).Tiles, 100);
    // The first 100 bytes of the stream are put at the very end of the file and the header's tile
    // pointer at 4 is turned to them, so the decoder runs out of input before the tileset is full.
    const RomOffset at = S().Rom.FileSize - 100;
    S().Rom.WriteBytes(at, stream);
    S().Rom.WriteLong(Built_(0).Header + 4, ToRomPointer(at));
    LoadTilesets(S(), 0, 1);
    const TGFX& g = Pair().PrimaryGfx;
    EXPECT_EQ(g.StoredSize, 100) << "the whole rest of the file was consumed";
    ASSERT_GT(g.DataSize, 0);
    // 16384 bytes are 512 tiles of 32 bytes, the whole primary. A smaller DataSize shows that
    // decoding really stopped early; otherwise the zero check below would have nothing to look at.
    ASSERT_LT(g.DataSize, 16384);
    const QByteArray art = SampleTileset(GameFamily::E, ArtSet::General).Tiles;
    // Only bytes that were both decoded and present in the art can be compared, hence the smaller
    // of the two lengths.
    const int decoded = std::min<int>(g.DataSize, art.size());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(g.TileData.data()), decoded), art.left(decoded));
    for (int i = g.DataSize; i < 16384; ++i)
        ASSERT_EQ(g.TileData[size_t(i)], 0) << i;
    EXPECT_TRUE(F.Msg.Log.empty()) << F.Msg.Texts().join(" | ").toStdString();
}
