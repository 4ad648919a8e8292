// Block files, the secondary's block count and palette remapping.

#include "tiles/BlockCountChange.h"
#include "tiles/BlockFile.h"
#include "tiles/PaletteRemap.h"
#include "tiles/TilesFixture.h"

namespace {

// Tests the block file format, loading and saving such files through a ROM, changing a secondary's
// block count, remapping palette numbers and naming the ini beside a ROM. The format and rule
// tests build their input in memory; the BlockData tests open a built ROM, run an operation
// through the session and then read raw ROM bytes, the tileset header, the ini and the loaded pair
// back. Where an operation needs a new place, the answer must be queued in Chooser before the
// call. Bytes that it may move or blank have to be captured beforehand.
BlockFile::Contents SomeBlocks(GameFamily family, int n) {
    BlockFile::Contents c;
    c.Family = family;
    for (int k = 0; k < n; ++k) {
        Block b;
        // Tile and palette differ from block to block and the flips from entry to entry, so
        // shifted records show up: block 2, entry 3 gets tile 19, palette 2 and both flips.
        for (int e = 0; e < 8; ++e)
            b.Entries[size_t(e)] = TileEntry::Make(k * 8 + e, k % 13, e & 1, e & 2);
        c.Blocks.push_back(b);
        // The layer type sits in the second byte for E and RS and in the fourth for FRLG. The
        // first byte wraps to 0 at block 256.
        c.Behaviours.push_back({uint8_t(k), uint8_t(family == GameFamily::FRLG ? 1 : 0x10), 0,
                                uint8_t(family == GameFamily::FRLG ? 0x21 : 0)});
    }
    return c;
}

TEST(BlockFileFormat, RoundTripsInBothLayouts) {
    for (GameFamily family : {GameFamily::E, GameFamily::FRLG}) {
        const BlockFile::Contents c = SomeBlocks(family, 5);
        const QByteArray bytes = BlockFile::Encode(c);
        const int size = family == GameFamily::FRLG ? 4 : 2;
        // Four bytes of count, then 16 bytes of entries and 2 or 4 of behaviour per block, then a
        // four-byte mark: 98 bytes for E, 108 for FRLG.
        ASSERT_EQ(bytes.size(), 8 + 5 * (16 + size));
        EXPECT_EQ(bytes.left(4), QByteArray::fromHex("05000000"));
        EXPECT_EQ(bytes.right(4), family == GameFamily::FRLG ? QByteArray("FRLG") : QByteArray("RSE "));
        BlockFile::Contents back;
        ASSERT_EQ(BlockFile::Decode(bytes, 1024, false, back), BlockFile::DecodeError::None);
        ASSERT_EQ(back.Blocks.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(back.Blocks[size_t(k)].Entries[3].Value, c.Blocks[size_t(k)].Entries[3].Value);
            EXPECT_EQ(back.Behaviours[size_t(k)], c.Behaviours[size_t(k)]);
        }
    }
}

TEST(BlockFileFormat, DamagedFilesAreRefusedBeforeAnythingIsRead) {
    const QByteArray good = BlockFile::Encode(SomeBlocks(GameFamily::FRLG, 4));
    QByteArray badMark = good;
    badMark.replace(badMark.size() - 4, 4, "FRLX");
    QByteArray countTooBig = good;
    countTooBig[0] = 9;
    QByteArray huge = good;
    // 0x7FFFFFFF is the largest 32-bit int; times a record size it would overflow, so the count
    // must be refused by a comparison that does not wrap.
    huge.replace(0, 4, QByteArray::fromHex("ffffff7f"));
    struct Case {
        const char* Name;
        QByteArray Bytes;
        int Max;
        BlockFile::DecodeError Error;
    };
    // Four FRLG blocks take 80 bytes of records. Cutting five bytes and adding the mark again
    // leaves 79, no multiple of 20. The last case is intact and fails on its limit, 4 blocks
    // against 3, which is TooMany and not Damaged.
    const Case cases[] = {
        {"unknown mark", badMark, 1024, BlockFile::DecodeError::Damaged},
        {"size not made of records", good.left(good.size() - 5) + "FRLG", 1024,
         BlockFile::DecodeError::Damaged},
        {"count larger than the records", countTooBig, 1024, BlockFile::DecodeError::Damaged},
        {"count of two billion", huge, 1024, BlockFile::DecodeError::Damaged},
        {"too short", QByteArray("FRLG"), 1024, BlockFile::DecodeError::Damaged},
        {"no blocks", QByteArray::fromHex("00000000") + "FRLG", 1024, BlockFile::DecodeError::Damaged},
        {"more than the target holds", good, 3, BlockFile::DecodeError::TooMany},
    };
    for (const Case& c : cases) {
        BlockFile::Contents out;
        EXPECT_EQ(BlockFile::Decode(c.Bytes, c.Max, false, out), c.Error) << c.Name;
    }
    // A secondary's file whose count is one short loads every record.
    QByteArray shortCount = good;
    // Three counted, four stored. With the third argument false that mismatch is Damaged; with
    // true the record bytes decide, 80 / 20 = 4.
    shortCount[0] = 3;
    BlockFile::Contents out;
    EXPECT_EQ(BlockFile::Decode(shortCount, 1024, false, out), BlockFile::DecodeError::Damaged);
    ASSERT_EQ(BlockFile::Decode(shortCount, 1024, true, out), BlockFile::DecodeError::None);
    EXPECT_EQ(out.Blocks.size(), 4u);
}

// FRLG holds the layer type at twice the value the other two use: 0x10 becomes 0x20 and 0x20
// becomes 0x40. The first byte is carried over unchanged.
TEST(BlockFileFormat, LayerTypesMoveBetweenTheFamiliesLayouts) {
    using R = std::array<uint8_t, 4>;
    EXPECT_EQ(BlockFile::ConvertBehaviour(R{0x2A, 0x10, 0, 0}, GameFamily::E, GameFamily::FRLG),
              (R{0x2A, 0, 0, 0x20}));
    EXPECT_EQ(BlockFile::ConvertBehaviour(R{0x05, 0x20, 0, 0}, GameFamily::RS, GameFamily::FRLG),
              (R{0x05, 0, 0, 0x40}));
    // On the way back 0x41 gives 0x20; its low bit and the 0x03 in the second byte are dropped.
    EXPECT_EQ(BlockFile::ConvertBehaviour(R{0x2A, 0x03, 0, 0x41}, GameFamily::FRLG, GameFamily::E),
              (R{0x2A, 0x20, 0, 0}));
    EXPECT_EQ(BlockFile::ConvertBehaviour(R{0x2A, 0x10, 0, 0}, GameFamily::RS, GameFamily::E),
              (R{0x2A, 0x10, 0, 0}));
}

// Fixture for operations on a secondary whose blocks are its own or shared; that difference
// decides whether the old place may be blanked.
class BlockData : public TilesTest {
protected:
    // An Emerald image whose map 0.0 has a secondary (1) with blocks of its own.
    void OpenOwnSecondary(GameFamily family = GameFamily::E) {
        BuiltRom rom = RomBuilder(family).Build();
        Own = ((rom.FreeSpaceStart + 3) & ~3);
        // The blocks have to be in the image before Open, which loads the pair from it.
        GiveOwnBlocks(rom, 1, Own);
        Open(rom);
        ASSERT_EQ(Pair().SecondaryBlocks, Own);
    }
    int RecordSize() { return S().Rom.Family == GameFamily::FRLG ? 4 : 2; }
    QString Path(const QString& name) { return F.Dir.File(name); }
    RomOffset Own = 0;
};

TEST_F(BlockData, ABlockFileRoundTripsThroughTheRom) {
    OpenOwnSecondary();
    const TilesetSide side(S(), false);
    const int n = side.BlockCount();
    const int size = RecordSize();
    const QByteArray records = RomBytes(Own, n * (16 + size));
    ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), side, Path("town.bvd")));
    EXPECT_EQ(QFileInfo(Path("town.bvd")).size(), 8 + n * (16 + size));

    // The file just saved holds what the tileset has: nothing is written.
    const QByteArray before = FileBytes();
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("town.bvd")));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(F.Msg.Texts().value(0),
              "Die Blockdatei enthält dieselben Blocks wie das Tileset: nichts geschrieben.");

    // One block more does not fit where they are: all of them move.
    BlockFile::Contents c = BlockFile::ReadFromRom(S(), side);
    c.Blocks.push_back(c.Blocks.back());
    c.Behaviours.push_back(c.Behaviours.back());
    QFile file(Path("more.bvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BlockFile::Encode(c));
    file.close();
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("more.bvd")));
    EXPECT_EQ(RomBytes(FreePlace(), n * 16), records.left(n * 16));
    EXPECT_EQ(RomBytes(FreePlace() + (n + 1) * 16, n * size), records.mid(n * 16));
    // The old place was this tileset's alone: it is free space now.
    EXPECT_EQ(RomBytes(Own, n * (16 + size)), QByteArray(n * (16 + size), char(0xFF)));
    const TilesetHeader header = TilesetHeader::Read(S().Rom, Built.Tilesets[1].Header);
    EXPECT_EQ(header.BlocksPointer, FreePlace());
    EXPECT_EQ(header.Field16, FreePlace() + (n + 1) * 16);
    EXPECT_EQ(S().RomIniFile.ReadInteger("AnzBlöcke", "1", -1), n + 1);
    EXPECT_EQ(Pair().BlockCount - Pair().Teil1Bloecke, n + 1);
    EXPECT_EQ(Pair().SecondaryBlocks, FreePlace());
}

TEST_F(BlockData, ABlockFileFromTheOtherSeriesConvertsLayersAndSaysSo) {
    OpenOwnSecondary(GameFamily::FRLG);
    BlockFile::Contents c = SomeBlocks(GameFamily::E, 3);
    // The 0x33 marks the record looked for. Below it is read at offset 52, behind three blocks (48
    // bytes) and record 0 (4 bytes), with layer 0x10 turned into 0x20.
    c.Behaviours[1] = {0x33, 0x10, 0, 0};
    QFile file(Path("rs.bvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BlockFile::Encode(c));
    file.close();
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("rs.bvd")));
    EXPECT_EQ(RomBytes(FreePlace() + 3 * 16 + 4, 4), QByteArray::fromHex("33000020"));
    EXPECT_TRUE(F.Msg.Texts().join("|").contains("anderen Reihe"));
}

TEST_F(BlockData, SharedBlocksStayForTheOtherTilesets) {
    Open(RomBuilder(GameFamily::E).Build());
    const BuiltTileset& town = Built.Tilesets[1];
    ASSERT_EQ(Built.Tilesets[3].Blocks, town.Blocks);
    const int n = TilesetSide(S(), false).BlockCount();
    const QByteArray records = RomBytes(town.Blocks, n * 18);
    BlockFile::Contents c = BlockFile::ReadFromRom(S(), TilesetSide(S(), false));
    c.Blocks[2].Entries[0] = TileEntry::Make(9, 4);
    QFile file(Path("town.bvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BlockFile::Encode(c));
    file.close();
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("town.bvd")));
    EXPECT_EQ(RomBytes(town.Blocks, n * 18), records);
    EXPECT_EQ(RomBytes(FreePlace() + 2 * 16, 2), QByteArray::fromHex("0940"));
    EXPECT_EQ(TilesetHeader::Read(S().Rom, town.Header).BlocksPointer, FreePlace());
    EXPECT_EQ(TilesetHeader::Read(S().Rom, Built.Tilesets[3].Header).BlocksPointer, town.Blocks);
}

TEST_F(BlockData, AFileWithFewerBlocksKeepsThePrimarysOthers) {
    Open(RomBuilder(GameFamily::E).Build());
    const BuiltTileset& general = Built.Tilesets[0];
    QFile file(Path("few.bvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BlockFile::Encode(SomeBlocks(GameFamily::E, 100)));
    file.close();
    // The primary has 512 blocks and the file 100, so blocks 100 to 511, 412 of them, have to be
    // carried over from the old place.
    const QByteArray rest = RomBytes(general.Blocks + 100 * 16, 412 * 16);
    const QByteArray restBehaviours = RomBytes(general.Behaviours + 100 * 2, 412 * 2);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), true), Path("few.bvd")));
    EXPECT_EQ(Pair().PrimaryBlockCount, 512);
    EXPECT_EQ(RomBytes(FreePlace() + 100 * 16, 412 * 16), rest);
    // Behaviours begin after all 512 blocks, not after the 100 loaded; 200 skips the file's own
    // 100 two-byte records.
    EXPECT_EQ(RomBytes(FreePlace() + 512 * 16 + 200, 412 * 2), restBehaviours);
    // Entry 0 has no flips, so the value is 0x7038, stored low byte first.
    EXPECT_EQ(RomBytes(FreePlace() + 16 * 7, 2),
              QByteArray::fromHex("3870")); // block 7, entry 0: tile 56, palette 7
}

TEST_F(BlockData, LoadingRefusesWhatDoesNotFitAndCancelsCleanly) {
    OpenOwnSecondary();
    const QByteArray before = FileBytes();
    QFile file(Path("big.bvd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BlockFile::Encode(SomeBlocks(GameFamily::E, 513)));
    file.close();
    EXPECT_FALSE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("big.bvd")));
    EXPECT_TRUE(F.Msg.Errors().value(0).contains("512"));
    EXPECT_FALSE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("missing.bvd")));
    EXPECT_EQ(F.Msg.Texts().last(), "Datei nicht gefunden!");

    // A file with one block more needs a new place; none is given.
    BlockFile::Contents more = BlockFile::ReadFromRom(S(), TilesetSide(S(), false));
    more.Blocks.push_back(Block{});
    more.Behaviours.push_back({0, 0, 0, 0});
    QFile moreFile(Path("more.bvd"));
    ASSERT_TRUE(moreFile.open(QIODevice::WriteOnly));
    moreFile.write(BlockFile::Encode(more));
    moreFile.close();
    Chooser.Answers = {-1};
    EXPECT_FALSE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("more.bvd")));
    EXPECT_EQ(F.Msg.Texts().last(), "Blocks ändern abgebrochen!");
    EXPECT_TRUE(Chooser.Requests.size() == 1u);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(BlockData, GrowingTheSecondaryMovesItsBlocksAndFreesTheOldPlace) {
    OpenOwnSecondary();
    const TilesetSide side(S(), false);
    const int f = side.BlockCount();
    const QByteArray blocks = RomBytes(Own, f * 16);
    const QByteArray behaviours = RomBytes(Own + f * 16, f * 2);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockCountChange::Apply(S(), f + 10));
    // The new area is asked for in one piece, 16 + 2 bytes per block: with f = 20, 30 * 18 = 540
    // bytes.
    EXPECT_EQ(Chooser.Requests.front(), (f + 10) * 18);
    EXPECT_EQ(RomBytes(FreePlace(), f * 16), blocks);
    // The ten new blocks are zeroed and push the behaviours back: with f = 20 these start at 480
    // instead of 320.
    EXPECT_EQ(RomBytes(FreePlace() + f * 16, 10 * 16), QByteArray(160, '\0'));
    EXPECT_EQ(RomBytes(FreePlace() + (f + 10) * 16, f * 2), behaviours);
    EXPECT_EQ(RomBytes(FreePlace() + (f + 10) * 16 + f * 2, 20), QByteArray(20, '\0'));
    EXPECT_EQ(RomBytes(Own, f * 18), QByteArray(f * 18, char(0xFF)));
    const TilesetHeader h = TilesetHeader::Read(S().Rom, Built.Tilesets[1].Header);
    EXPECT_EQ(h.BlocksPointer, FreePlace());
    EXPECT_EQ(h.Field16, FreePlace() + (f + 10) * 16);
    EXPECT_EQ(Pair().BlockCount, Pair().Teil1Bloecke + f + 10);
    EXPECT_TRUE(Pair().HasImage(Pair().BlockCount - 1));
}

// FireRed and LeafGreen read a block's behaviour as one 32-bit word, so
// their block data (the behaviours follow the blocks) goes only to a place
// that is a multiple of 4; the others read 16-bit halves.
TEST_F(BlockData, BlockDataGoesOnlyWhereTheGameCanReadTheBehaviours) {
    const struct {
        GameFamily Family;
        bool Taken;
    } cases[] = {{GameFamily::FRLG, false}, {GameFamily::E, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Family));
        OpenOwnSecondary(c.Family);
        const int f = TilesetSide(S(), false).BlockCount();
        const QByteArray before = FileBytes();
        Chooser.Answers = {FreePlace() + 2};
        EXPECT_EQ(BlockCountChange::Apply(S(), f + 4), c.Taken);
        if (c.Taken) {
            EXPECT_EQ(Pair().SecondaryBlocks, FreePlace() + 2);
            continue;
        }
        EXPECT_EQ(FileBytes(), before);
        ASSERT_EQ(F.Msg.Errors().size(), 1);
        EXPECT_TRUE(F.Msg.Errors()[0].contains("Vielfaches von dieser Zahl ist: 4"))
            << F.Msg.Errors()[0].toStdString();
        EXPECT_EQ(F.Msg.Texts().last(), "Block Anzahl ändern abgebrochen!");
        EXPECT_EQ(Pair().BlockCount, Pair().Teil1Bloecke + f);
        // Loading a block file with more blocks asks for its place the same way.
        BlockFile::Contents more = BlockFile::ReadFromRom(S(), TilesetSide(S(), false));
        for (int i = 0; i < 4; ++i) {
            more.Blocks.push_back(more.Blocks.front());
            more.Behaviours.push_back(more.Behaviours.front());
        }
        {
            QFile file(Path("own.bvd"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(BlockFile::Encode(more));
        }
        F.Msg.Clear();
        Chooser.Answers = {FreePlace() + 2};
        EXPECT_FALSE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("own.bvd")));
        EXPECT_EQ(FileBytes(), before);
        EXPECT_TRUE(F.Msg.Errors().value(0).contains("Vielfaches von dieser Zahl ist: 4"));
    }
}

TEST_F(BlockData, ShrinkingFreesTheRecordsBehindTheNewCount) {
    OpenOwnSecondary();
    const int f = TilesetSide(S(), false).BlockCount();
    // Keeps c at 2 or more, so block c - 1 exists and the new count stays above zero.
    ASSERT_GE(f, 6);
    const int c = f - 4;
    const QByteArray kept = RomBytes(Own + (c - 1) * 16, 16);
    ASSERT_TRUE(BlockCountChange::Apply(S(), c));
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(RomBytes(Own + (c - 1) * 16, 16), kept);
    EXPECT_EQ(RomBytes(Own + c * 16, 4 * 16), QByteArray(64, char(0xFF)));
    // The behaviours do not move up when blocks go: they still start at f * 16, and the last four
    // two-byte records are blanked there.
    EXPECT_EQ(RomBytes(Own + f * 16 + c * 2, 8), QByteArray(8, char(0xFF)));
    EXPECT_EQ(S().RomIniFile.ReadInteger("AnzBlöcke", "1", -1), c);
    EXPECT_EQ(Pair().BlockCount, Pair().Teil1Bloecke + c);
    EXPECT_FALSE(Pair().HasImage(Pair().Teil1Bloecke + c));
}

// The loaded pair takes the count of 3, but the records behind it are used by other tilesets as
// well and keep their bytes.
TEST_F(BlockData, SharedBlocksAreNotFreedWhenTheCountShrinks) {
    Open(RomBuilder(GameFamily::E).Build());
    const BuiltTileset& town = Built.Tilesets[1];
    const QByteArray before = RomBytes(town.Blocks, town.BlockCount * 18);
    ASSERT_TRUE(BlockCountChange::Apply(S(), 3));
    EXPECT_EQ(RomBytes(town.Blocks, town.BlockCount * 18), before);
    EXPECT_EQ(Pair().BlockCount, Pair().Teil1Bloecke + 3);
}

TEST_F(BlockData, TheTypedCountIsCheckedBeforeAnythingIsWritten) {
    OpenOwnSecondary();
    const QByteArray before = FileBytes();
    const int f = TilesetSide(S(), false).BlockCount();
    // Text that is no number, and numbers below 1 or above 512, bring one error. Clearing the
    // messages first lets each answer be counted by itself.
    for (const QString& answer : {QString("abc"), QString("0"), QString("513"), QString("-4")}) {
        F.Msg.Clear();
        F.Ask.Inputs = {answer};
        EXPECT_FALSE(BlockCountChange::AskAndApply(S())) << answer.toStdString();
        EXPECT_EQ(F.Msg.Errors().size(), 1) << answer.toStdString();
    }
    EXPECT_TRUE(F.Ask.LastPrompt.endsWith("(max: 512):")) << F.Ask.LastPrompt.toStdString();
    // Typing the present count is treated as a cancel: a notice, false, and nothing written.
    F.Ask.Inputs = {QString::number(f)};
    EXPECT_FALSE(BlockCountChange::AskAndApply(S()));
    EXPECT_EQ(F.Msg.Texts().last(), "Block Anzahl ändern abgebrochen!");
    EXPECT_EQ(FileBytes(), before);
}

TEST(PaletteRemapRule, RewritesPalettesOfEntriesThatAreNotEmpty) {
    PaletteRemap::Targets zeroToOne = PaletteRemap::Unchanged();
    zeroToOne[0] = 1;
    PaletteRemap::Targets twoToFive = PaletteRemap::Unchanged();
    twoToFive[2] = 5;
    PaletteRemap::Targets high = PaletteRemap::Unchanged();
    high[3] = 0x13; // only the low four bits count
    struct Case {
        const PaletteRemap::Targets& Targets;
        uint16_t From, To;
    };
    // The top four bits are the palette. 0x0003 is tile 3 in palette 0 and moves to 1, while
    // 0x0000 counts as empty and stays. 0x2C03 becomes 0x5C03 with its flip bits 0x0C00 kept. The
    // target 0x13 is cut to 3, so 0x3005 stays too.
    const Case cases[] = {
        {zeroToOne, 0x0000, 0x0000}, {zeroToOne, 0x0003, 0x1003}, {twoToFive, 0x2C03, 0x5C03},
        {twoToFive, 0x3C03, 0x3C03}, {high, 0x3005, 0x3005},      {zeroToOne, 0xF005, 0xF005},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteRemap::Remapped({c.From}, c.Targets).Value, c.To) << std::hex << c.From;
}

// Every entry keeps its tile number and flip bits; only the palette number
// changes, and empty entries and palette 15 stay as they are.
TEST_F(BlockData, RemappingRewritesTheBlocksInPlace) {
    BuiltRom rom = RomBuilder(GameFamily::E).Build();
    Own = (rom.FreeSpaceStart + 3) & ~3;
    GiveOwnBlocks(rom, 1, Own);
    const struct {
        uint16_t From, To;
    } first[8] = {
        {0x23A5, 0x93A5}, // h-flipped
        {0x7811, 0x9811}, // v-flipped
        {0x0EFF, 0x9EFF}, // both flips, palette 0
        {0x0000, 0x0000}, // empty
        {0x0400, 0x0400}, // tile 0 of palette 0, flipped: empty too
        {0xF123, 0xF123}, // palette 15
        {0x3000, 0x9000}, // tile 0 of another palette
        {0xEFFF, 0x9FFF}, // the highest tile, both flips
    };
    for (int e = 0; e < 8; ++e)
        rom.PutU16(Own + 2 * e, first[e].From);
    Open(rom);
    const int n = TilesetSide(S(), false).BlockCount();
    const QByteArray before = RomBytes(Own, n * 16);
    PaletteRemap::Targets t = PaletteRemap::Unchanged();
    for (int p = 0; p < 15; ++p)
        t[size_t(p)] = 9;

    PaletteRemap::Apply(S(), TilesetSide(S(), false), t);

    const auto entry = [](const QByteArray& bytes, int i) {
        return uint16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    };
    const QByteArray after = RomBytes(Own, n * 16);
    for (int e = 0; e < 8; ++e)
        EXPECT_EQ(entry(after, e), first[e].To) << std::hex << first[e].From;
    for (int i = 8; i < n * 8; ++i) {
        const uint16_t was = entry(before, i), now = entry(after, i);
        const bool empty = (was & 0xF3FF) == 0, kept = empty || (was >> 12) == 15;
        EXPECT_EQ(now, kept ? was : uint16_t((was & 0x0FFF) | 0x9000)) << i << std::hex << " " << was;
    }
    EXPECT_TRUE(F.Msg.Texts().isEmpty());
}

} // namespace

namespace {
// The per-ROM ini is named after the ROM's whole base name, also when its
// extension is not three letters long.
TEST(PerRomIni, IsNamedAfterTheRomWithoutItsExtension) {
    SessionFixture f;
    const BuiltRom rom = RomBuilder(GameFamily::E).Build();
    // The part after the last dot is replaced, so my.hack.agb1 keeps its inner dot, and a name
    // with no dot gets the ending added.
    for (const auto& [name, ini] :
         {std::pair{"hack.gba", "hack.ini"}, std::pair{"my.hack.agb1", "my.hack.ini"},
          std::pair{"plain", "plain.ini"}}) {
        f.Reset();
        ASSERT_TRUE(f.LoadRom(rom, name)) << name;
        EXPECT_EQ(f.S->RomIniFile.Path(), f.Dir.File(ini)) << name;
        f.S->Rom.Close();
    }
}
} // namespace
