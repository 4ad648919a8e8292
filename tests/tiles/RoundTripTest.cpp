// Round trips that must change nothing: a tileset picture or block file just
// exported and imported back leaves every byte of the ROM as it was, for
// every tileset, in every shape the games store tilesets in. And what
// changes is written in place only where the place is the tileset's alone.

#include "gfx/TCompDaten.h"
#include "gfx/TilesetLoader.h"
#include "tiles/BlockEditorState.h"
#include "tiles/BlockFile.h"
#include "tiles/PaletteRemap.h"
#include "tiles/TilesFixture.h"
#include "tiles/TilesetPicture.h"

#include "support/FamilyPrinter.h"

namespace {

using Form = TilesetPlan::TileForm;

// An image whose tilesets are stored the ways the real games store theirs.
RomBuilder GameLikeTilesets(GameFamily family) {
    RomBuilder b(family);
    const int building = RomBuilder::BuildingTileset(family);
    // Secondaries whose streams decode to the same tiles as our encoder would
    // store, in other bytes (Ruby's are like that): streams of literals, and
    // streams with blank tiles behind the art.
    b.SetTileset(1, {.Tiles = Form::Literals, .BlockCount = 40});
    b.SetTileset(2, {.Tiles = Form::Compressed, .TileCount = 160});
    b.SetTileset(3, {.Tiles = Form::Literals, .TileCount = 100});
    b.SetTileset(building + 1, {.Tiles = Form::Compressed, .BlockCount = 30});
    if (family == GameFamily::FRLG) {
        // The indoor primary: compressed tiles and 640 blocks of its own.
        b.SetTileset(building, {.Tiles = Form::Compressed, .BlockCount = 640});
        // Cable Club: 640 plain tiles, of which a secondary shows 384.
        b.SetTileset(18, {.Tiles = Form::Plain, .TileCount = 640, .BlockCount = 256});
        // Hoenn Building: 512 blocks, more than a secondary's 384 numbers.
        b.SetTileset(24, {.BlockCount = 512});
        // Silph Co. and the Condominiums: one compressed tile stream.
        b.SetTileset(45, {.Tiles = Form::Compressed, .BlockCount = 60});
        b.SetTileset(53, {.TilesOf = 45, .BlockCount = 50});
        return b;
    }
    const bool rs = family == GameFamily::RS;
    // The indoor primary holds 8 blocks, the secret base primary 2 and plain
    // tiles; the next tileset's data follows right behind.
    b.SetTileset(building, {.Tiles = Form::Compressed, .BlockCount = 8});
    b.SetTileset(rs ? 55 : 57, {.Tiles = Form::Plain, .BlockCount = 2});
    b.SetTileset(rs ? 23 : 25, {.Tiles = Form::Plain, .BlockCount = 256}); // Cable Club
    // The six secret base secondaries: 96 plain tiles each, back to back,
    // and one block array for all of them.
    const int firstBase = rs ? 30 : 32;
    b.SetTileset(firstBase, {.Tiles = Form::Plain, .TileCount = 96, .BlockCount = 324});
    for (int n = firstBase + 1; n < firstBase + 6; ++n)
        b.SetTileset(n, {.Tiles = Form::Plain, .TileCount = 96, .BlocksOf = firstBase});
    return b;
}

class RoundTrip : public TilesTest {
protected:
    // Loads tileset n into the side its header gives it, beside the family's
    // usual partner.
    void LoadTileset(int n) {
        TilesetPair& t = Pair();
        t.PrimaryNumber = t.SecondaryNumber = TilesetPair::NoTileset;
        const bool secondary = Built.Tilesets[size_t(n)].Secondary;
        const int building = RomBuilder::BuildingTileset(S().Rom.Family);
        if (secondary)
            LoadTilesets(S(), 0, n);
        else
            LoadTilesets(S(), n, n == building ? building + 1 : 1);
    }
    // Palette p of the pair gets 16 different colours (in memory only), so a
    // 24-bit picture can be read back by colour.
    void DistinctColors(int p) {
        for (int i = 0; i < 16; ++i)
            Pair().MapPalette.Colors[size_t(p * 16 + i)] = MakeRgb(8 * i, 120, 248 - 8 * i);
    }
    QString Path(const QString& name) { return F.Dir.File(name); }
    QString Failures() { return F.Msg.Texts().join(" | "); }
    // The ROM file dated back, so that any write to it shows: a write of the
    // bytes it already holds leaves them equal but dates the file anew.
    void DateBack() {
        QFile rom(F.Dir.File("test.gba"));
        ASSERT_TRUE(rom.open(QIODevice::ReadWrite));
        ASSERT_TRUE(rom.setFileTime(Long, QFileDevice::FileModificationTime));
    }
    bool Written() { return QFileInfo(F.Dir.File("test.gba")).lastModified() != Long; }
    const QDateTime Long = QDateTime(QDate(2001, 3, 21), QTime(12, 0), Qt::UTC);
};

class EveryTileset : public RoundTrip, public ::testing::WithParamInterface<GameFamily> {};

TEST_P(EveryTileset, ExportedAndImportedBackChangesNoByte) {
    Open(GameLikeTilesets(GetParam()).Build());
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray before = FileBytes();
    DateBack();
    const int count = RomBuilder::TilesetCount(GetParam());
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("tileset " + std::to_string(n));
        LoadTileset(n);
        const bool primary = !Built.Tilesets[size_t(n)].Secondary;
        const TilesetSide side(S(), primary);
        ASSERT_EQ(side.Number(), n);
        const QString name = "t" + QString::number(n);
        // An indexed picture, and a 24-bit one read back by the colours of
        // its ".pal" file.
        ASSERT_TRUE(TilesetPicture::Export(S(), side, side.FirstPalette(), Path(name + ".png")));
        ASSERT_TRUE(TilesetPicture::Import(S(), side, Path(name + ".png"))) << Failures().toStdString();
        DistinctColors(side.FirstPalette());
        ASSERT_TRUE(TilesetPicture::Export(S(), side, side.FirstPalette(), Path(name + ".dib")));
        ASSERT_TRUE(TilesetPicture::Import(S(), side, Path(name + ".dib"))) << Failures().toStdString();
        ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), side, Path(name + ".bvd")));
        ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), side, Path(name + ".bvd")))
            << Failures().toStdString();
        EXPECT_TRUE(F.Msg.Errors().isEmpty()) << Failures().toStdString();
        ASSERT_TRUE(Chooser.Requests.empty()) << "nothing is moved";
        ASSERT_EQ(FileBytes(), before);
        ASSERT_FALSE(Written());
        EXPECT_EQ(S().RomIniFile.ReadInteger("AnzBlöcke", QString::number(n), -1), -1);
        F.Msg.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryTileset,
                         ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG),
                         [](const auto& info) { return std::string(FamilyName(info.param)); });

TEST_F(RoundTrip, SavingAnUnchangedBlockOrMappingNoPaletteWritesNothing) {
    Open(GameLikeTilesets(GameFamily::FRLG).Build());
    DateBack();
    BlockEditorState editor(S());
    editor.Open();
    ASSERT_TRUE(editor.SelectBlock(640 + 3));
    ASSERT_TRUE(editor.Save(BehaviourFields::TextsOf(editor.Behaviour(), S().Rom.Family)));
    PaletteRemap::Apply(S(), TilesetSide(S(), false), PaletteRemap::Unchanged());
    EXPECT_FALSE(Written());

    // The same save with a changed behaviour byte does write.
    BlockBehaviour b = editor.Behaviour();
    b.Aufgaben2 ^= 1;
    ASSERT_TRUE(editor.Save(BehaviourFields::TextsOf(b, S().Rom.Family)));
    EXPECT_TRUE(Written());
}

// The plain tiles a stream at offset decodes to.
QByteArray Decoded(TRom& rom, Messages& messages, const UiText& texts, RomOffset offset) {
    TCompDaten codec;
    rom.ReadBlock(offset, codec.Compressed.data(), 0x8000);
    codec.InputSize = 0x8000;
    if (codec.Lz77Decompress(messages, texts) != TCompDaten::Result::Complete)
        return {};
    return QByteArray(reinterpret_cast<const char*>(codec.Plain.data()), codec.PlainSize);
}

// Colour number 3 over the first tile row of an exported indexed picture.
void PaintFirstRow(const QString& path) {
    QImage picture(path);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 128; ++x)
            picture.scanLine(y)[x] = 3;
    picture.save(path);
}

TEST_F(RoundTrip, ChangedPixelsOfAStreamOfItsOwnAreWrittenWhereItWas) {
    // A stream of literals is longer than what our encoder makes of the
    // same tiles: the changed tiles fit in its place.
    Open(GameLikeTilesets(GameFamily::E).Build());
    const BuiltTileset& town = Built.Tilesets[1];
    ASSERT_TRUE(town.Compressed);
    const QByteArray header = RomBytes(town.Header, 24);
    ASSERT_TRUE(TilesetPicture::Export(S(), TilesetSide(S(), false), 6, Path("t.png")));
    PaintFirstRow(Path("t.png"));
    ASSERT_TRUE(TilesetPicture::Import(S(), TilesetSide(S(), false), Path("t.png")))
        << Failures().toStdString();
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(RomBytes(town.Header, 24), header) << "the header is not written";
    const QByteArray plain = Decoded(S().Rom, F.Msg, S().Texts, town.Tiles);
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(plain.left(16 * 32), QByteArray(16 * 32, char(0x33)));
    // What the shorter stream leaves of the old one is free space.
    TCompDaten codec;
    S().Rom.ReadBlock(town.Tiles, codec.Compressed.data(), town.TilesSize);
    codec.InputSize = town.TilesSize;
    ASSERT_EQ(codec.Lz77Decompress(F.Msg, S().Texts), TCompDaten::Result::Complete);
    const int length = codec.CompressedSize;
    ASSERT_LT(length, town.TilesSize);
    EXPECT_EQ(RomBytes(town.Tiles + length, town.TilesSize - length),
              QByteArray(town.TilesSize - length, char(0xFF)));
}

TEST_F(RoundTrip, ChangedPixelsOfASharedStreamGetAPlaceOfTheirOwn) {
    // FireRed's Silph Co. and Condominiums show one tile stream.
    BuiltRom rom = GameLikeTilesets(GameFamily::FRLG).Build();
    Open(rom);
    const BuiltTileset& silph = Built.Tilesets[45];
    ASSERT_EQ(Built.Tilesets[53].Tiles, silph.Tiles);
    LoadTileset(45);
    const QByteArray stream = RomBytes(silph.Tiles, silph.TilesSize);
    ASSERT_TRUE(TilesetPicture::Export(S(), TilesetSide(S(), false), 7, Path("s.png")));
    PaintFirstRow(Path("s.png"));
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), TilesetSide(S(), false), Path("s.png")))
        << Failures().toStdString();
    EXPECT_EQ(Chooser.Requests.size(), 1u);
    EXPECT_EQ(RomBytes(silph.Tiles, silph.TilesSize), stream);
    EXPECT_EQ(TilesetHeader::Read(S().Rom, silph.Header).TilesPointer, FreePlace());
    EXPECT_EQ(TilesetHeader::Read(S().Rom, Built.Tilesets[53].Header).TilesPointer, silph.Tiles);
}

TEST_F(RoundTrip, ChangedPlainTilesMoveAndLeaveTheirNeighboursAlone) {
    // The secret bases' plain tiles lie back to back: the tile area of one
    // reaches into the next ones.
    Open(GameLikeTilesets(GameFamily::RS).Build());
    const BuiltTileset& base = Built.Tilesets[31];
    ASSERT_EQ(Built.Tilesets[32].Tiles, base.Tiles + 96 * 32);
    LoadTileset(31);
    const QByteArray plain = RomBytes(base.Tiles, 512 * 32);
    ASSERT_TRUE(TilesetPicture::Export(S(), TilesetSide(S(), false), 6, Path("b.png")));
    PaintFirstRow(Path("b.png"));
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), TilesetSide(S(), false), Path("b.png")))
        << Failures().toStdString();
    EXPECT_EQ(RomBytes(base.Tiles, 512 * 32), plain);
    const TilesetHeader h = TilesetHeader::Read(S().Rom, base.Header);
    EXPECT_EQ(h.TilesPointer, FreePlace());
    EXPECT_EQ(h.Compressed, 1);
    const QByteArray decoded = Decoded(S().Rom, F.Msg, S().Texts, FreePlace());
    EXPECT_EQ(decoded.left(16 * 32), QByteArray(16 * 32, char(0x33)));
    EXPECT_EQ(decoded.mid(16 * 32), plain.mid(16 * 32, decoded.size() - 16 * 32));
}

// A block file with block k's first entry changed.
QByteArray EditedBlockFile(const QString& path, int k, uint16_t entry) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray bytes = f.readAll();
    bytes[4 + 16 * k] = char(entry & 0xFF);
    bytes[4 + 16 * k + 1] = char(entry >> 8);
    return bytes;
}
void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

TEST_F(RoundTrip, AnEditedBlockFileOfTheSameCountIsWrittenWhereItsBlocksAre) {
    for (GameFamily family : {GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        Open(GameLikeTilesets(family).Build());
        const BuiltTileset& own = Built.Tilesets[1];
        const QByteArray header = RomBytes(own.Header, 24);
        ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), TilesetSide(S(), false), Path("own.bvd")));
        Write(Path("own.bvd"), EditedBlockFile(Path("own.bvd"), 5, 0x2C07));
        const QByteArray before = FileBytes();
        const QByteArray entry = RomBytes(own.Blocks + 5 * 16, 2);
        const int differing = (entry[0] != char(0x07)) + (entry[1] != char(0x2C));
        ASSERT_GT(differing, 0);
        ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("own.bvd")))
            << Failures().toStdString();
        EXPECT_TRUE(Chooser.Requests.empty());
        EXPECT_EQ(RomBytes(own.Header, 24), header);
        const QByteArray after = FileBytes();
        int changed = 0;
        for (qsizetype i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        EXPECT_EQ(changed, differing) << "only the changed entry";
        EXPECT_EQ(RomBytes(own.Blocks + 5 * 16, 2), QByteArray::fromHex("072c"));
        EXPECT_EQ(S().RomIniFile.ReadInteger("AnzBlöcke", "1", -1), -1);
    }
}

TEST_F(RoundTrip, AnEditedBlockFileOfSharedBlocksGetsAPlaceOfItsOwn) {
    Open(GameLikeTilesets(GameFamily::E).Build());
    const BuiltTileset& base = Built.Tilesets[33];
    ASSERT_EQ(Built.Tilesets[34].Blocks, base.Blocks);
    LoadTileset(33);
    const int n = TilesetSide(S(), false).BlockCount();
    const QByteArray records = RomBytes(base.Blocks, n * 18);
    ASSERT_TRUE(BlockFile::SaveBlocksToFile(S(), TilesetSide(S(), false), Path("base.bvd")));
    Write(Path("base.bvd"), EditedBlockFile(Path("base.bvd"), 0, 0x1001));
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("base.bvd")))
        << Failures().toStdString();
    EXPECT_EQ(RomBytes(base.Blocks, n * 18), records);
    EXPECT_EQ(TilesetHeader::Read(S().Rom, base.Header).BlocksPointer, FreePlace());
    EXPECT_EQ(RomBytes(FreePlace(), 2), QByteArray::fromHex("0110"));
    for (int other : {32, 34, 35, 36, 37})
        EXPECT_EQ(TilesetHeader::Read(S().Rom, Built.Tilesets[size_t(other)].Header).BlocksPointer,
                  base.Blocks);
}

} // namespace
