/*
 * Checks a 256-colour set, addressed as 16 palettes of 16 colours, on its way to and from ROM
 * words and four file formats. The conversion tests fix how 15-bit game colours map to 8-bit
 * channels, and later expectations are built on those same conversions. The ROM tests lay bytes
 * into an image before opening it, then compare either Colors or the ROM bytes. The file tests
 * work in the fixture's directory and read refusals from its message log, which is cleared between
 * cases because each expects exactly one error.
 */
#include "gfx/GfxFixture.h"

#include "gfx/TPalette.h"
#include "rom/Errors.h"

#include <QFile>

namespace {
// These are compared as whole strings, so a change of wording in the messages fails the tests even
// if behaviour stays the same.
const QString UnsupportedText = "Format nicht unterstützt.";
const QString BadFileText = "Error in Paletten Datei.";
const QString CannotOpenText = "TolbrekError(11): The File could not be open.";

// A palette set whose every colour is different and carries low bits, so
// conversions and byte orders show.
TPalette Distinct() {
    TPalette p;
    // Red alone makes each entry unique. Green wraps at 256: entry 80 is (80, 51, 175), since 80 *
    // 7 + 3 = 563 and 563 & 0xFF = 51.
    for (int i = 0; i < 256; ++i)
        p.Colors[i] = MakeRgb(i, (i * 7 + 3) & 0xFF, 255 - i);
    return p;
}
} // namespace

// Red sits in the lowest five bits, then green, then blue, and each channel is multiplied by 8, so
// full intensity is 248 and not 255. Bit 15 has no effect: 0x8000 is black. 0x2D6B holds 11 in all
// three channels, which gives 88.
TEST(PaletteConversion, GbaToColorScalesWithoutRounding) {
    struct Case {
        GbaColor Gba;
        int R, G, B;
    };
    const Case cases[] = {
        {0x7FFF, 248, 248, 248}, {0x8000, 0, 0, 0},       {0x001F, 248, 0, 0}, {0x03E0, 0, 248, 0},
        {0x7C00, 0, 0, 248},     {0xFFFF, 248, 248, 248}, {0x0421, 8, 8, 8},   {0x2D6B, 88, 88, 88},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPalette::GbaToColor(c.Gba), MakeRgb(c.R, c.G, c.B)) << std::hex << c.Gba;
}

// The low three bits of a channel are dropped, not rounded: 7 becomes 0, and (13, 200, 77) becomes
// (1, 25, 9). The cases with a non-zero top byte show that it must not leak into the game colour.
TEST(PaletteConversion, ColorToGbaTruncatesAndIgnoresByte3) {
    struct Case {
        RgbColor Color;
        GbaColor Gba;
    };
    const Case cases[] = {
        {MakeRgb(255, 255, 255), 0x7FFF},
        {MakeRgb(7, 7, 7), 0},
        {0xFF000000u, 0},
        {MakeRgb(13, 200, 77), GbaColor(1 | (25 << 5) | (9 << 10))},
        {MakeRgb(248, 0, 0) | 0x12000000u, 0x001F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPalette::ColorToGba(c.Color), c.Gba) << std::hex << c.Color;
}

TEST(PaletteConversion, RoundTripClearsOnlyBit15) {
    // The step of 37 samples values on both sides of 0x8000. Multiplying by 8 and truncating again
    // loses none of the 15 colour bits, so the mask is the only difference.
    for (int g = 0; g < 0x10000; g += 37)
        EXPECT_EQ(TPalette::ColorToGba(TPalette::GbaToColor(GbaColor(g))), g & 0x7FFF);
}

class PaletteRomTest : public GfxTest {};

TEST_F(PaletteRomTest, ReadAndWriteUseTheSameSlotAddressing) {
    QByteArray image = PlainImage();
    // Palettes 2..3 of a run at 0x1000: palette k at 0x1000 + 32 k.
    for (int i = 0; i < 32; ++i) {
        // 0x21 adds one to red and green together while 0x0400 keeps blue at 1. The last value is
        // 0x07FF, so no channel overflows into the next, and even the first colour differs from an
        // untouched zero entry.
        const int g = 0x0400 + i * 0x21;
        // ROM colours are stored low byte first.
        image[0x1040 + 2 * i] = char(g & 0xFF);
        image[0x1040 + 2 * i + 1] = char(g >> 8);
    }
    OpenPlainImage(image);
    TPalette p;
    p.ReadFromRom(S().Rom, 0x1000, 2, 3);
    EXPECT_EQ(p.Colors[32], TPalette::GbaToColor(0x0400));
    EXPECT_EQ(p.Colors[63], TPalette::GbaToColor(0x0400 + 31 * 0x21));
    EXPECT_EQ(p.Colors[31], 0u) << "palettes outside the range stay";

    // Colour 40 is colour 8 of palette 2, so its word belongs at 0x2000 + 2 * 32 + 8 * 2 = 0x2050.
    // The eight colours before it must come out as the same 16 bytes that were read.
    p.Colors[40] = MakeRgb(13, 200, 77);
    p.WriteToRom(S().Rom, 0x2000, 2, 3);
    EXPECT_EQ(RomBytes(0x2040, 64).mid(0, 16), image.mid(0x1040, 16));
    EXPECT_EQ(S().Rom.ReadWord(0x2040 + 16), 1 | (25 << 5) | (9 << 10));
    EXPECT_EQ(RomBytes(0x2000, 64), QByteArray(64, '\xFF')) << "nothing before the range is written";
    EXPECT_TRUE(F.Msg.Log.empty());
}

// Here the offset is where the first requested palette itself begins. ReadFromRom would instead
// look for palette 7 at 0x3000 + 7 * 32 = 0x30E0.
TEST_F(PaletteRomTest, ReadFromRomAtIsNotShiftedByFirst) {
    QByteArray image = PlainImage();
    image[0x3000] = char(0x1F);
    image[0x3001] = 0;
    OpenPlainImage(image);
    TPalette p;
    p.ReadFromRomAt(S().Rom, 0x3000, 7, 8);
    EXPECT_EQ(p.Colors[7 * 16], MakeRgb(248, 0, 0));
}

TEST_F(PaletteRomTest, RefusedReadKeepsTheColours) {
    OpenPlainImage(PlainImage(0x2000));
    TPalette p = Distinct();
    const TPalette before = p;
    // Sixteen palettes need 512 bytes but only 16 remain before the image ends at 0x2000. The
    // colours that would still fit must not be taken over either: a refused read changes nothing.
    p.ReadFromRom(S().Rom, 0x1FF0, 0, 15);
    EXPECT_EQ(p.Colors, before.Colors);
    ASSERT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_TRUE(F.Msg.Errors()[0].startsWith("TolbrekError(2)"));
}

TEST_F(PaletteRomTest, EmptyOrInvalidRangeDoesNothing) {
    OpenPlainImage(PlainImage());
    TPalette p = Distinct();
    // The three calls cover a first above the last, a negative first and a last beyond 15. The ROM
    // area is all 0xFF, so a read that slipped through would show as (248, 248, 248) in Colors.
    p.WriteToRom(S().Rom, 0x2000, 5, 4);
    p.WriteToRom(S().Rom, 0x2000, -1, 3);
    p.ReadFromRom(S().Rom, 0x2000, 14, 16);
    EXPECT_EQ(RomBytes(0x2000, 1024), QByteArray(1024, '\xFF'));
    EXPECT_EQ(p.Colors, Distinct().Colors);
}

class PaletteFileTest : public GfxTest {
protected:
    QString PathOf(const QString& name) { return F.Dir.File(name); }
    QByteArray FileBytes(const QString& name) { return F.Dir.Read(name); }
};

TEST_F(PaletteFileTest, OnePaletteGoesToTheStartOfEachFormat) {
    struct Case {
        QString Name;
        // A size of -1 skips the size check, because the text format's length depends on how many
        // digits its numbers have.
        int Size;
        QByteArray Start; // the bytes of colour 0 of palette 5
    };
    const TPalette p = Distinct();
    const RgbColor c = p.Colors[80];
    const GbaColor g = TPalette::ColorToGba(c);
    QByteArray rgb;
    rgb.append(char(RgbRed(c))).append(char(RgbGreen(c))).append(char(RgbBlue(c)));
    // The .tpl signature is four bytes: the explicit length takes in the terminating zero of the
    // literal. For the .gpl line, colour 80 converts to 0x54CA, whose swapped bytes 0xCA54 are
    // written as decimal 51796.
    const Case cases[] = {
        {"one.pal", 64, rgb + QByteArray(1, '\0')},
        {"one.act", 768, rgb},
        {"one.tpl", 772, QByteArray("TLP", 4) + rgb},
        {"one.gpl", -1, "[APE Palette]\r\n " + QByteArray::number(((g & 0xFF) << 8) | (g >> 8)) + "\r\n"},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(p.SaveToFile(S(), PathOf(k.Name), 5, 5)) << k.Name.toStdString();
        const QByteArray bytes = FileBytes(k.Name);
        if (k.Size >= 0) {
            EXPECT_EQ(bytes.size(), k.Size) << k.Name.toStdString();
        }
        EXPECT_TRUE(bytes.startsWith(k.Start)) << k.Name.toStdString();
    }
    // One header line plus one line for each of the 16 colours.
    EXPECT_EQ(FileBytes("one.gpl").count('\n'), 17);
    // The padding of the fixed-size formats is zero.
    EXPECT_EQ(FileBytes("one.act").mid(48), QByteArray(720, '\0'));
    // The colours start after the 4-byte signature, so 16 * 3 bytes end at 52 and the remaining
    // 720 of 772 are padding.
    EXPECT_EQ(FileBytes("one.tpl").mid(52), QByteArray(720, '\0'));
    EXPECT_TRUE(F.Msg.Log.empty());
}

TEST_F(PaletteFileTest, FullSetRoundTripsThroughEveryFormat) {
    const TPalette p = Distinct();
    for (const QString name : {"all.pal", "all.act", "all.tpl", "all.gpl"}) {
        ASSERT_TRUE(p.SaveToFile(S(), PathOf(name), 0, 15));
        TPalette q;
        ASSERT_TRUE(q.LoadFromFile(S(), PathOf(name), 0, 15));
        for (int i = 0; i < 256; ++i) {
            // .gpl stores game colours: only the 5-bit channels come back.
            const RgbColor expected =
                name.endsWith(".gpl") ? TPalette::GbaToColor(TPalette::ColorToGba(p.Colors[i])) : p.Colors[i];
            ASSERT_EQ(q.Colors[i], expected) << name.toStdString() << " colour " << i;
        }
    }
    EXPECT_EQ(FileBytes("all.pal").size(), 1024);
}

TEST_F(PaletteFileTest, LoadingOnePaletteTakesTheFilesFirst) {
    const TPalette p = Distinct();
    ASSERT_TRUE(p.SaveToFile(S(), PathOf("full.act"), 0, 15));
    TPalette q;
    // The requested range selects the destination only. The file is read from its start, so its
    // colours 0..15 land in entries 144..159.
    ASSERT_TRUE(q.LoadFromFile(S(), PathOf("full.act"), 9, 9));
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(q.Colors[9 * 16 + c], p.Colors[c]);
    EXPECT_EQ(q.Colors[0], 0u);
}

TEST_F(PaletteFileTest, ActKeepsFullPrecisionInMemory) {
    QByteArray act(768, '\0');
    act[0] = 13;
    act[1] = char(200);
    act[2] = 77;
    F.Dir.Write("p.act", act);
    TPalette q;
    ASSERT_TRUE(q.LoadFromFile(S(), PathOf("p.act"), 0, 0));
    // The channels must not be cut to five bits on loading; that happens only when the colour is
    // converted for the game.
    EXPECT_EQ(q.Colors[0], MakeRgb(13, 200, 77));
    EXPECT_EQ(TPalette::ColorToGba(q.Colors[0]), 1 | (25 << 5) | (9 << 10));
}

TEST_F(PaletteFileTest, GplSwapsTheBytesOfEachColour) {
    TPalette p;
    p.Colors[0] = MakeRgb(248, 0, 0);
    ASSERT_TRUE(p.SaveToFile(S(), PathOf("red.gpl"), 0, 0));
    // Pure red is 0x001F, which becomes 0x1F00 = 7936 with its bytes swapped.
    EXPECT_TRUE(FileBytes("red.gpl").startsWith("[APE Palette]\r\n 7936\r\n"));
    // Reading is looser than writing: bare line feeds and extra leading spaces are accepted.
    F.Dir.Write("read.gpl", "[APE Palette]\n   7936\n" + QByteArray(" 0\n").repeated(15));
    TPalette q = Distinct();
    ASSERT_TRUE(q.LoadFromFile(S(), PathOf("read.gpl"), 3, 3));
    EXPECT_EQ(q.Colors[48], MakeRgb(248, 0, 0));
    EXPECT_EQ(q.Colors[49], 0u);
}

TEST_F(PaletteFileTest, RefusedFilesLeaveTheColoursAndSayWhy) {
    struct Case {
        QString Name;
        QByteArray Content; // empty: no file
        QString Message;
    };
    // Extensions are matched case-sensitively, and the .gpl header must match exactly, so one
    // trailing space is enough to refuse it. A missing .gpl is not listed because it throws
    // instead of returning false.
    const Case cases[] = {
        {"upper.PAL", QByteArray(64, '\1'), UnsupportedText},
        {"other.bmp", QByteArray(64, '\1'), UnsupportedText},
        {"missing.pal", {}, CannotOpenText},
        {"missing.act", {}, CannotOpenText},
        {"missing.tpl", {}, CannotOpenText},
        {"bad.tpl", "TLX" + QByteArray(768, '\1'), BadFileText},
        {"short.tpl", "TL", BadFileText},
        {"blank.gpl", "[APE Palette] \n 1\n", BadFileText},
        {"other.gpl", "JASC-PAL\n", BadFileText},
    };
    for (const Case& k : cases) {
        // A default-constructed array is null, which marks the cases where the loader must find no
        // file.
        if (!k.Content.isNull())
            F.Dir.Write(k.Name, k.Content);
        TPalette p = Distinct();
        F.Msg.Clear();
        EXPECT_FALSE(p.LoadFromFile(S(), PathOf(k.Name), 0, 15)) << k.Name.toStdString();
        EXPECT_EQ(F.Msg.Errors(), QStringList{k.Message}) << k.Name.toStdString();
        EXPECT_EQ(p.Colors, Distinct().Colors) << k.Name.toStdString();
    }
    F.Msg.Clear();
    // An unsupported extension must be rejected before the target is created.
    EXPECT_FALSE(Distinct().SaveToFile(S(), PathOf("out.PAL"), 0, 15));
    EXPECT_EQ(F.Msg.Errors(), QStringList{UnsupportedText});
    EXPECT_FALSE(QFile::exists(PathOf("out.PAL")));
}

TEST_F(PaletteFileTest, GplLineThatIsNotANumberStopsWithAConversionError) {
    F.Dir.Write("stop.gpl", "[APE Palette]\n 7936\n 7936\n word\n 7936\n");
    TPalette p = Distinct();
    // Colours are stored as their lines are parsed, so this failure is not all-or-nothing as the
    // refusals above are.
    EXPECT_THROW(p.LoadFromFile(S(), PathOf("stop.gpl"), 0, 0), ConversionError);
    // What came before the bad line stays loaded, what follows it is untouched.
    EXPECT_EQ(p.Colors[0], MakeRgb(248, 0, 0));
    EXPECT_EQ(p.Colors[1], MakeRgb(248, 0, 0));
    EXPECT_EQ(p.Colors[2], Distinct().Colors[2]);
    // For this format a missing file surfaces as an exception, so direct callers must be ready to
    // catch it.
    EXPECT_THROW(p.LoadFromFile(S(), PathOf("nothing.gpl"), 0, 0), RomIoError);
}

TEST_F(PaletteFileTest, ShortFileLeavesTheColoursItDoesNotHold) {
    // The length is explicit because the data contains a zero byte. Six bytes hold one complete
    // 4-byte entry and half of another; the half entry is dropped and the load still succeeds.
    F.Dir.Write("short.pal", QByteArray("\x10\x20\x30\x00\x40\x50", 6));
    TPalette p = Distinct();
    ASSERT_TRUE(p.LoadFromFile(S(), PathOf("short.pal"), 0, 0));
    EXPECT_EQ(p.Colors[0], MakeRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(p.Colors[1], Distinct().Colors[1]);
}

TEST_F(PaletteFileTest, ExistingTargetIsReplacedAndUnwritableOneReported) {
    F.Dir.Write("old.pal", QByteArray(4096, '\7'));
    ASSERT_TRUE(Distinct().SaveToFile(S(), PathOf("old.pal"), 0, 0));
    // Any size above 64 would mean that the tail of the old 4096 bytes survived.
    EXPECT_EQ(FileBytes("old.pal").size(), 64);
    EXPECT_FALSE(Distinct().SaveToFile(S(), PathOf("no/such/dir/x.act"), 0, 0));
    EXPECT_EQ(F.Msg.Errors(), QStringList{"Fehler beim Speichern der Datei."});
}

TEST_F(PaletteFileTest, DialogsPresetTheNameAndUseTheFilter) {
    const QString filter =
        "Tolbrek Tileset Palette (*.pal)|*.pal|Adobe Color Table (*.act)|*.act|Tile Layer Pro "
        "Palette (*.tpl)|*.tpl|APE Palette (*.gpl)|*.gpl|Alle Dateien (*.*)|*.*";
    const TPalette p = Distinct();
    // The fixture answers dialogs from these lists, so a name has to be queued before the call
    // that uses it.
    F.Ask.SaveNames.push_back(PathOf("Pal3"));
    ASSERT_TRUE(p.SaveWithDialog(S(), 3));
    EXPECT_EQ(F.Ask.LastPreset, "Pal3");
    EXPECT_EQ(F.Ask.LastFilter, filter);
    EXPECT_EQ(FileBytes("Pal3.pal").size(), 64) << "the default extension is pal";

    TPalette q;
    F.Ask.OpenNames.push_back(PathOf("Pal3.pal"));
    ASSERT_TRUE(q.LoadWithDialog(S(), 12));
    EXPECT_EQ(F.Ask.LastPreset, "Pal12");
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(q.Colors[12 * 16 + c], p.Colors[3 * 16 + c]);

    F.Ask.SaveNames.push_back(PathOf("set.act"));
    // An index of -1 means the whole set, and no name is suggested.
    ASSERT_TRUE(p.SaveWithDialog(S(), -1));
    EXPECT_EQ(F.Ask.LastPreset, "");
    EXPECT_EQ(FileBytes("set.act").size(), 768);
    // 15 * 48 + 45 = 765 = 255 * 3, the red byte of the last colour, which proves that all 16
    // palettes were written.
    EXPECT_EQ(uint8_t(FileBytes("set.act")[15 * 48 + 45]), RgbRed(p.Colors[255]));

    EXPECT_FALSE(q.LoadWithDialog(S(), -1)) << "an empty answer cancels";
    // The dialogs are where the file layer's exceptions become messages.
    F.Dir.Write("bad.gpl", "[APE Palette]\nx\n");
    F.Ask.OpenNames.push_back(PathOf("bad.gpl"));
    F.Msg.Clear();
    EXPECT_FALSE(q.LoadWithDialog(S(), 0));
    EXPECT_EQ(F.Msg.Errors().size(), 1);
}
