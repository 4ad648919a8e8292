// Tileset pictures: export, import with its checks, where the tiles are
// written and what is freed.

#include "tiles/TilesetPicture.h"
#include "gfx/TCompDaten.h"
#include "tiles/TilesFixture.h"

#include <QImageReader>

namespace {

// Helpers to compare a tileset in three forms: the plain tiles in memory, the stream stored in the
// ROM and the exported picture. Imports that need a new place get it from Chooser.Answers.
class TilesetPictureTest : public TilesTest {
protected:
    // Palette p of the pair gets 16 different colours (in memory only).
    void DistinctColors(int p) {
        // Red rises by 8 with each number, so no two colours are equal: colour 0 is (0, 120, 248),
        // colour 15 is (120, 120, 128). A bitmap holds colours and not numbers, so the import
        // needs this to find each number again.
        for (int i = 0; i < 16; ++i)
            Pair().MapPalette.Colors[size_t(p * 16 + i)] = MakeRgb(8 * i, 120, 248 - 8 * i);
    }
    QString Path(const QString& name) { return F.Dir.File(name); }
    // Pictures named .dib are bitmaps; the reader goes by their content.
    static QImage Load(const QString& path) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        return reader.read();
    }
    TilesetSide Side(bool primary) { return TilesetSide(S(), primary); }
    // The plain tiles the tileset holds now.
    QByteArray Tiles(bool primary) {
        const TGFX& gfx = Side(primary).Gfx();
        // Copies only the bytes that belong to this side's tiles. Being a copy, it stays as it was
        // when a later import replaces them.
        return QByteArray(reinterpret_cast<const char*>(gfx.TileData.data()), gfx.TileArea());
    }
    // The plain length of the stream at offset, decoded from the file.
    QByteArray Decoded(RomOffset offset, int area) {
        TCompDaten codec;
        // The stream's length is not known here, so 0x8000 bytes are read and the decoder stops at
        // the stream's own end.
        S().Rom.ReadBlock(offset, codec.Compressed.data(), 0x8000);
        codec.InputSize = 0x8000;
        EXPECT_EQ(codec.Lz77Decompress(F.Msg, S().Texts), TCompDaten::Result::Complete);
        QByteArray plain(reinterpret_cast<const char*>(codec.Plain.data()), codec.PlainSize);
        // A stream may hold fewer tiles than the side has room for. The rest is filled with zeros
        // so that the result can be compared with the whole area, which must not be smaller than
        // the decoded data.
        return plain + QByteArray(area - plain.size(), '\0');
    }
};

TEST_F(TilesetPictureTest, AnEditedPictureImportedBackShowsOnTheMap) {
    Open(RomBuilder(GameFamily::E).Build());
    const int palette = 6;
    DistinctColors(palette);
    const QString picture = Path("town.dib");
    ASSERT_TRUE(TilesetPicture::Export(S(), Side(false), palette, picture));
    EXPECT_TRUE(QFileInfo::exists(Path("town.pal")));
    QImage image = Load(picture);
    ASSERT_EQ(image.width(), 128);
    // 32 rows of 16 tiles, which makes 512 tiles for the secondary.
    ASSERT_EQ(image.height(), 32 * 8);
    // Every pixel of the secondary's tiles becomes colour 5 of the palette.
    image = image.convertToFormat(QImage::Format_RGB888);
    const RgbColor five = Pair().MapPalette.Colors[size_t(palette * 16 + 5)];
    image.fill(QColor(RgbRed(five), RgbGreen(five), RgbBlue(five)));
    // The format is named because Qt would otherwise choose it by the ending, and .dib says
    // nothing to it.
    ASSERT_TRUE(image.save(picture, "BMP"));

    const QImage mapBefore = S().Gfx.Pictures.MapPicture.copy();
    const RomOffset oldTiles = Built.Tilesets[1].Tiles;
    const QByteArray oldBytes = RomBytes(oldTiles, Built.Tilesets[1].TilesSize);
    // The old tiles are shared, so the import will ask for a place. The answer must be there
    // before the call.
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), Side(false), picture)) << F.Msg.Texts().join("|").toStdString();
    // Plain tiles that others share are never overwritten or freed: the new
    // stream goes to the place the user chose.
    ASSERT_EQ(Chooser.Requests.size(), 1u);
    EXPECT_EQ(RomBytes(oldTiles, oldBytes.size()), oldBytes);
    const TilesetHeader header = TilesetHeader::Read(S().Rom, Built.Tilesets[1].Header);
    EXPECT_EQ(header.TilesPointer, FreePlace());
    EXPECT_EQ(header.Compressed, 1);
    // 32 * 16 tiles of 32 bytes are 16384 bytes. Two pixels of colour 5 share a byte, hence 0x55.
    EXPECT_EQ(Decoded(FreePlace(), 32 * 16 * 32), QByteArray(32 * 16 * 32, char(0x55)));
    // The tiles in memory must follow as well, since the map is redrawn from them without
    // reopening.
    EXPECT_EQ(Tiles(false), QByteArray(32 * 16 * 32, char(0x55)));
    EXPECT_NE(S().Gfx.Pictures.MapPicture, mapBefore);
    // The other tilesets that showed the same town still do.
    EXPECT_EQ(TilesetHeader::Read(S().Rom, Built.Tilesets[3].Header).TilesPointer, oldTiles);
}

TEST_F(TilesetPictureTest, APictureThatDoesNotFitIsRefusedAndNothingWritten) {
    Open(RomBuilder(GameFamily::E).Build());
    DistinctColors(6);
    ASSERT_TRUE(TilesetPicture::Export(S(), Side(false), 6, Path("t.dib")));
    const QImage good = Load(Path("t.dib")).convertToFormat(QImage::Format_RGB888);
    struct Case {
        const char* Name;
        QImage Picture;
        QString Message;
    };
    QImage outside = good.copy();
    for (int x = 0; x < 3; ++x)
        outside.setPixelColor(x, 0, QColor(1, 2, 3));
    // An indexed picture reads by colour number; a palette has 16 of them.
    QImage numbered(good.size(), QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 17; ++i)
        table << qRgb(i * 15, 0, 0);
    numbered.setColorTable(table);
    numbered.fill(1);
    numbered.setPixel(5, 9, 16);
    const Case cases[] = {
        {"narrow", good.copy(0, 0, 120, 256), "128 Pixel"},
        {"a colour number past 15", numbered, "Farbnummer über 15: 1"},
        {"too tall", QImage(128, 33 * 8, QImage::Format_RGB888), "128 Pixel"},
        {"not a multiple of 8", good.copy(0, 0, 128, 100), "128 Pixel"},
        {"colours outside the palette", outside, "keine Farbe der Palette: 3"},
    };
    const QByteArray before = FileBytes();
    for (const Case& c : cases) {
        F.Msg.Clear();
        const QString path = Path(QString(c.Name).replace(' ', '_') + ".dib");
        ASSERT_TRUE(c.Picture.save(path, "BMP"));
        QFile::copy(Path("t.pal"), TilesetPicture::PalettePathOf(path));
        EXPECT_FALSE(TilesetPicture::Import(S(), Side(false), path)) << c.Name;
        ASSERT_EQ(F.Msg.Errors().size(), 1) << c.Name;
        EXPECT_TRUE(F.Msg.Errors()[0].contains(c.Message)) << F.Msg.Errors()[0].toStdString();
    }
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(FileBytes(), before);

    F.Msg.Clear();
    QFile::remove(Path("t.pal"));
    EXPECT_FALSE(TilesetPicture::Import(S(), Side(false), Path("t.dib")));
    EXPECT_TRUE(F.Msg.Errors().value(0).startsWith("Die Palettendatei fehlt."));
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(TilesetPictureTest, A24BitExportWithARepeatedColourIsRefusedButAPngExportsByNumber) {
    Open(RomBuilder(GameFamily::E).Build());
    DistinctColors(6);
    // Colours 2 and 9 become equal. In a 24-bit picture a pixel of either could not be led back to
    // its number.
    Pair().MapPalette.Colors[6 * 16 + 9] = Pair().MapPalette.Colors[6 * 16 + 2];
    EXPECT_FALSE(TilesetPicture::Export(S(), Side(false), 6, Path("t.dib")));
    EXPECT_EQ(F.Msg.Errors().value(0),
              "Export mit dieser Paltte nicht möglich, doppelte Farbe in der Palette.");
    // The refusal comes before the file is created, so no half-finished picture is left behind.
    EXPECT_FALSE(QFileInfo::exists(Path("t.dib")));

    const QByteArray tiles = Tiles(false);
    // An indexed PNG stores the numbers themselves, so the repeated colour loses nothing and the
    // tiles come back unchanged.
    ASSERT_TRUE(TilesetPicture::Export(S(), Side(false), 6, Path("t.png")));
    const QImage png(Path("t.png"));
    EXPECT_EQ(png.format(), QImage::Format_Indexed8);
    EXPECT_EQ(png.colorCount(), 16);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), Side(false), Path("t.png")));
    EXPECT_EQ(Tiles(false), tiles);
}

TEST_F(TilesetPictureTest, AStreamThatFitsIsWrittenInPlaceAndALongerOneIsMoved) {
    // FireRed's outdoor primary is compressed and used by no other tileset.
    Open(RomBuilder(GameFamily::FRLG).Build());
    const BuiltTileset& general = Built.Tilesets[0];
    ASSERT_TRUE(general.Compressed);
    const QByteArray tiles = Tiles(true);
    ASSERT_TRUE(TilesetPicture::Export(S(), Side(true), 0, Path("g.png")));
    // The same tiles compress to a stream that fits the old place, so no place is asked for and
    // the pointer stays.
    ASSERT_TRUE(TilesetPicture::Import(S(), Side(true), Path("g.png")));
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(TilesetHeader::Read(S().Rom, general.Header).TilesPointer, general.Tiles);
    EXPECT_EQ(Tiles(true), tiles);
    EXPECT_EQ(Decoded(general.Tiles, 40 * 16 * 32), tiles);

    // Noise does not compress: the stream grows and must move.
    QImage noise(128, 40 * 8, QImage::Format_Indexed8);
    // The colours of the exported picture are reused, so the only thing new about this picture is
    // its pixels.
    noise.setColorTable(QImage(Path("g.png")).colorTable());
    // A fixed seed makes the same noise on each run, so the stream's length does not vary.
    uint32_t seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < 128; ++x) {
            seed = seed * 1103515245u + 12345u;
            // The higher bits are taken because the low bits of such a generator repeat after a
            // few steps. The mask keeps the number within the 16 colours.
            noise.scanLine(y)[x] = static_cast<uchar>((seed >> 16) & 15);
        }
    ASSERT_TRUE(noise.save(Path("noise.png")));
    const int oldLength = general.TilesSize;

    const QByteArray before = FileBytes();
    // -1 stands for a user who gives up the choice. The import then fails with both the file and
    // the tiles in memory unchanged.
    Chooser.Answers = {-1};
    EXPECT_FALSE(TilesetPicture::Import(S(), Side(true), Path("noise.png")));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(Tiles(true), tiles);

    // FreePlace is a multiple of 4, so adding 2 makes the place misaligned.
    Chooser.Answers = {FreePlace() + 2};
    EXPECT_FALSE(TilesetPicture::Import(S(), Side(true), Path("noise.png")));
    EXPECT_EQ(FileBytes(), before) << "a stream that is not 4-aligned is refused";

    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), Side(true), Path("noise.png")));
    EXPECT_EQ(TilesetHeader::Read(S().Rom, general.Header).TilesPointer, FreePlace());
    // No other tileset uses the old stream, so once the new one is in place its bytes are freed by
    // filling them with 0xFF.
    EXPECT_EQ(RomBytes(general.Tiles, oldLength), QByteArray(oldLength, char(0xFF)));
    EXPECT_NE(Tiles(true), tiles);
}

TEST_F(TilesetPictureTest, ASharedStreamStaysWhereItIs) {
    // Emerald's secret base primary shows the outdoor primary's tiles.
    Open(RomBuilder(GameFamily::E).Build());
    const BuiltTileset& general = Built.Tilesets[0];
    ASSERT_EQ(Built.Tilesets[57].Tiles, general.Tiles);
    const QByteArray stream = RomBytes(general.Tiles, general.TilesSize);
    ASSERT_TRUE(TilesetPicture::Export(S(), Side(true), 0, Path("g.png")));
    QImage picture(Path("g.png"));
    picture.scanLine(0)[0] = 5;
    ASSERT_TRUE(picture.save(Path("g.png")));
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(TilesetPicture::Import(S(), Side(true), Path("g.png")));
    EXPECT_EQ(Chooser.Requests.size(), 1u);
    EXPECT_EQ(RomBytes(general.Tiles, general.TilesSize), stream);
    EXPECT_EQ(TilesetHeader::Read(S().Rom, general.Header).TilesPointer, FreePlace());
}

} // namespace
