/*
 * Runs the tolbrek-cli commands list, dump, render, render-all and resave on ROM images and
 * compares exit code, output and written files with what RomBuilder reports for the same image.
 * Tests on the shared demo file build RomBuilder::SampleRom() again in memory, so that file and
 * the builder must describe the same image. The other tests build an image of their own and write
 * it to a TempDir before running a command on it. Expected offsets come from the BuiltRom, and
 * expected values are either its raw bytes or the numbers put into the plan. The exit codes
 * checked are 0 for success, 1 for a map that does not exist and 2 for malformed arguments.
 */
#include "cli/CliTestSupport.h"
#include "gfx/PermissionColors.h"
#include "rom/Conversions.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The demo image has to be in the build directory before these tests run. Several tests share it,
// so none may change it; the resave test therefore writes its result elsewhere with --to.
QString Sample() {
    return QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba";
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The output is one line for each map followed by the counter lines, so the number of built maps
// is also the index of the first counter line.
TEST(MapsCli, ListPrintsTheMapsInBankOrderAndTheCounters) {
    const BuiltRom built = RomBuilder::SampleRom().Build();
    const CliRun run = CliRun::Run({"list", Sample()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    // Strictly greater, because counter lines must follow the maps; it also keeps the indexing
    // below inside the list.
    ASSERT_GT(lines.size(), int(built.Maps.size()));
    for (size_t i = 0; i < built.Maps.size(); ++i) {
        const QString ref = QString::number(built.Maps[i].Bank) + "." + QString::number(built.Maps[i].Map);
        // The space belongs to the comparison: without it a line for map 1.10 would also pass as
        // map 1.1.
        EXPECT_TRUE(lines[int(i)].startsWith(ref + " ")) << lines[int(i)].toStdString();
    }
    EXPECT_EQ(lines[0], "0.0 TOLBREK TOWN");
    // The counters are looked up as whole lines in any order, so a number with extra digits does
    // not match by accident.
    const QStringList counters = lines.mid(int(built.Maps.size()));
    EXPECT_TRUE(
        counters.contains("banks: " + QString::number(built.MapLists.size()) + ", reserved bank slots: 2"))
        << run.Out.toStdString();
    EXPECT_TRUE(
        counters.contains("footer table: " + QString::number(built.FooterCount) + " entries, 8 reserved"));
    EXPECT_TRUE(
        counters.contains("wild table: " + QString::number(built.WildCount) + " entries, 4 reserved"));
    EXPECT_TRUE(counters.contains("bank 1: 2 maps, 4 reserved map slots"));
}

// Ruby and Sapphire store codes in their map names: FC 00 ends a name part
// and prints nothing, FD 08 prints the villain team's name of the game.
TEST(MapsCli, ListShowsMapNamesAsTheGamePrintsThem) {
    const QByteArray petalburg = QByteArray::fromHex("CABFCEBBC6BCCFCCC1FC0000BDC3CED3");
    const QByteArray hideout = QByteArray::fromHex("FD0800C2C3BEBFC9CFCE");
    struct Case {
        const char* Code;
        const char* Hideout;
    };
    // Both rounds store identical name bytes and differ in the game code alone, so the two hideout
    // names can only come from the code: AXV has to give MAGMA and AXP has to give AQUA.
    for (const Case c : {Case{"AXV", "MAGMA HIDEOUT"}, Case{"AXP", "AQUA HIDEOUT"}}) {
        SCOPED_TRACE(c.Code);
        RomBuilder b(GameFamily::RS);
        b.SetGameCode(c.Code, 'E').SetMapNameBytes(5, petalburg).SetMapNameBytes(6, hideout);
        // Names belong to numbers, not to maps. Without these two assignments the maps would not
        // be tied to the name bytes set above.
        b.Map(0, 0).NameNumber = 5;
        b.Map(0, 1).NameNumber = 6;
        TempDir dir;
        const QString path = dir.File("rs.gba");
        ASSERT_TRUE(b.Build().WriteFile(path));
        const CliRun run = CliRun::Run({"list", path});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QStringList lines = run.Out.split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], "0.0 PETALBURG CITY");
        EXPECT_EQ(lines[1], QString("0.1 ") + c.Hideout);
    }
}

TEST(MapsCli, DumpPrintsOneMapAsJson) {
    const BuiltRom built = RomBuilder::SampleRom().Build();
    const CliRun run = CliRun::Run({"dump", Sample(), "0.1"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    QJsonParseError error;
    // Text that does not parse gives an empty object whose fields read as 0 or an empty string, so
    // the parse error is checked before any field is trusted.
    const QJsonObject map = QJsonDocument::fromJson(run.Out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.toStdString();
    const BuiltMap& m = built.Map(0, 1);
    EXPECT_EQ(map["ref"].toString(), "0.1");
    EXPECT_EQ(map["name"].toString(), "ROUTE 1");
    EXPECT_EQ(map["headerOffset"].toString(), Hex6(m.Header));
    const QJsonObject header = map["header"].toObject();
    EXPECT_EQ(header["footer"].toString(), Hex6(m.Footer));
    EXPECT_EQ(header["events"].toString(), Hex6(m.Events));
    EXPECT_EQ(header["footerIndex"].toInt(), m.FooterIndex);
    // Music is a 16-bit value at header offset 0x10 and the show-name flag is one byte at 0x1A;
    // both are read from the built image instead of being written down here.
    EXPECT_EQ(header["music"].toInt(), built.U16(m.Header + 0x10));
    EXPECT_EQ(header["showName"].toInt(), built.U8(m.Header + 0x1A));
    const QJsonObject footer = map["footer"].toObject();
    EXPECT_EQ(footer["mapData"].toString(), Hex6(m.Cells));
    EXPECT_EQ(footer["border"].toString(), Hex6(m.Border));
    const int width = footer["width"].toInt();
    const int height = footer["height"].toInt();
    EXPECT_EQ(width, int(built.U32(m.Footer)));
    const QJsonArray cells = map["cells"].toArray();
    // Stops the test on a wrong size, since the next check indexes into the array.
    ASSERT_EQ(cells.size(), width * height);
    // This is the cell in column 2 of row 1. Cells lie row by row at two bytes each, so its index
    // is width + 2 and its byte offset twice that; a dump that went column by column would show
    // another cell.
    EXPECT_EQ(cells[width + 2].toInt(), built.U16(m.Cells + 2 * (width + 2)));
    EXPECT_EQ(map["border"].toArray().size(), 4);
    // The last of the 2 x 2 border cells has index 3 and so lies 6 bytes behind the start of the
    // border.
    EXPECT_EQ(map["border"].toArray()[3].toInt(), built.U16(m.Border + 6));
    // Offsets are six upper-case hex digits.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{6}$").match(footer["primaryTileset"].toString()).hasMatch());
}

// Every field of the dump, on an image of each family, from a map whose
// header bytes all differ (so that one read from the wrong place shows).
TEST(MapsCli, DumpShowsEveryFieldAsTheRomHoldsIt) {
    for (const GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        const bool frlg = family == GameFamily::FRLG;
        // The first map name number depends on the family, so the number is taken relative to it
        // and stays valid in all three rounds.
        const int nameNumber = RomBuilder::FirstMapName(family) + 4;
        RomBuilder b(family);
        b.SetMapName(nameNumber, "DUMP TOWN");
        MapPlan& plan = b.Map(0, 1);
        // Width and height differ so that swapping them shows up in the footer checks.
        plan.Width = 9;
        plan.Height = 7;
        plan.SecondaryTileset = 2;
        plan.Music = 0x0123;
        plan.NameNumber = nameNumber;
        plan.Cave = 0x05;
        plan.Weather = 0x03;
        plan.MapType = 0x04;
        // Three neighbouring header bytes get distinct values because the families disagree on
        // which of them is the show-name flag.
        plan.Byte18 = 0x11;
        plan.Byte19 = 0x22;
        plan.Byte1A = 0x33;
        plan.BattleType = 0x06;
        // Only the FireRed and LeafGreen round expects this width of 3 back; the other families
        // are expected to show a border of 2 x 2 whatever the plan says.
        plan.BorderWidth = 3;
        plan.BorderHeight = 2;
        // A person, a map script and a connection give the header real data to point to, so that
        // the pointer comparisons below do not merely compare zero with zero.
        plan.People = {PersonPlan{.X = 2, .Y = 3}};
        plan.MapScripts = {MapScriptPlan{.Type = 1}};
        plan.Connections = {ConnectionPlan{.Direction = 2, .Offset = 0, .Bank = 0, .Map = 0}};
        const BuiltRom built = b.Build();
        TempDir dir;
        const QString path = dir.File("dump.gba");
        ASSERT_TRUE(built.WriteFile(path));
        const CliRun run = CliRun::Run({"dump", path, "0.1"});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        const QJsonObject map = QJsonDocument::fromJson(run.Out.toUtf8()).object();
        const BuiltMap& m = built.Map(0, 1);

        EXPECT_EQ(map["ref"].toString(), "0.1");
        EXPECT_EQ(map["name"].toString(), "DUMP TOWN");
        EXPECT_EQ(map["headerOffset"].toString(), Hex6(m.Header));
        EXPECT_EQ(map["primaryTilesetNumber"].toInt(), 0);
        EXPECT_EQ(map["secondaryTilesetNumber"].toInt(), 2);

        const QJsonObject h = map["header"].toObject();
        EXPECT_EQ(h["footer"].toString(), Hex6(m.Footer));
        EXPECT_EQ(h["events"].toString(), Hex6(m.Events));
        EXPECT_EQ(h["mapScripts"].toString(), Hex6(m.MapScripts));
        EXPECT_EQ(h["connections"].toString(), Hex6(m.Connections));
        EXPECT_NE(m.Events * m.MapScripts * m.Connections, 0);
        EXPECT_EQ(h["music"].toInt(), 0x0123);
        EXPECT_EQ(h["footerIndex"].toInt(), m.FooterIndex);
        EXPECT_EQ(h["nameNumber"].toInt(), nameNumber);
        EXPECT_EQ(h["cave"].toInt(), 0x05);
        EXPECT_EQ(h["weather"].toInt(), 0x03);
        EXPECT_EQ(h["mapType"].toInt(), 0x04);
        EXPECT_EQ(h["byte18"].toInt(), 0x11);
        // FireRed and LeafGreen keep the show-name flag at 0x19, the others at 0x1A.
        EXPECT_EQ(h["showName"].toInt(), frlg ? 0x22 : 0x33);
        EXPECT_EQ(h["battleType"].toInt(), 0x06);

        const QJsonObject f = map["footer"].toObject();
        EXPECT_EQ(f["width"].toInt(), 9);
        EXPECT_EQ(f["height"].toInt(), 7);
        EXPECT_EQ(f["border"].toString(), Hex6(m.Border));
        EXPECT_EQ(f["mapData"].toString(), Hex6(m.Cells));
        // The tileset numbers in the dump are indexes into the builder's list: 0 is the default
        // primary set, and 2 is the secondary set chosen in the plan.
        EXPECT_EQ(f["primaryTileset"].toString(), Hex6(built.Tilesets[0].Header));
        EXPECT_EQ(f["secondaryTileset"].toString(), Hex6(built.Tilesets[2].Header));
        const int borderWidth = frlg ? 3 : 2;
        EXPECT_EQ(f["borderWidth"].toInt(), borderWidth);
        EXPECT_EQ(f["borderHeight"].toInt(), 2);

        const QJsonArray border = map["border"].toArray();
        // That is 6 cells for FireRed and LeafGreen and 4 for the others, which also shows that
        // the length follows the family's border size.
        ASSERT_EQ(border.size(), borderWidth * 2);
        for (int i = 0; i < border.size(); ++i)
            EXPECT_EQ(border[i].toInt(), built.U16(m.Border + 2 * i)) << "border " << i;
        const QJsonArray cells = map["cells"].toArray();
        ASSERT_EQ(cells.size(), 9 * 7);
        // All 63 cells are compared, and ASSERT ends the test at the first wrong one instead of
        // reporting each cell behind it.
        for (int i = 0; i < cells.size(); ++i)
            ASSERT_EQ(cells[i].toInt(), built.U16(m.Cells + 2 * i)) << "cell " << i;
    }
}

// render draws one map as render-all does; with --permissions it draws the
// overlay, each byte between the map's and the permission swatch's.
TEST(MapsCli, RenderDrawsTheMapOrItsPermissionOverlay) {
    const BuiltRom built = RomBuilder::SampleRom().Build();
    TempDir dir;
    // The file that render-all writes for map 0.0 serves as the reference for the single render.
    const CliRun all = CliRun::Run({"render-all", Sample(), dir.File("all")});
    ASSERT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    const CliRun plain = CliRun::Run({"render", Sample(), "0.0", dir.File("map.png")});
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err.toStdString();
    const CliRun overlay = CliRun::Run({"render", Sample(), "0.0", dir.File("overlay.png"), "--permissions"});
    ASSERT_EQ(overlay.ExitCode, 0) << overlay.Err.toStdString();
    // Same map and no option, only another file extension: the bitmap must hold the same pixels as
    // the PNG.
    const CliRun bitmap = CliRun::Run({"render", Sample(), "0.0", dir.File("map.bmp")});
    ASSERT_EQ(bitmap.ExitCode, 0) << bitmap.Err.toStdString();

    // QImage comparison also depends on the pixel format, and the files may load in different
    // ones. RGB888 makes them comparable and fixes three bytes per pixel for the pointer
    // arithmetic below.
    const QImage map = QImage(dir.File("map.png")).convertToFormat(QImage::Format_RGB888);
    const QImage over = QImage(dir.File("overlay.png")).convertToFormat(QImage::Format_RGB888);
    const BuiltMap& m = built.Map(0, 0);
    const int width = int(built.U32(m.Footer));
    const int height = int(built.U32(m.Footer + 4));
    // Each map cell is drawn as a block of 16 x 16 pixels.
    ASSERT_EQ(map.size(), QSize(16 * width, 16 * height));
    EXPECT_EQ(QImage(dir.File("all/0.0.png")).convertToFormat(QImage::Format_RGB888), map);
    EXPECT_EQ(QImage(dir.File("map.bmp")).convertToFormat(QImage::Format_RGB888), map);
    ASSERT_EQ(over.size(), map.size());
    EXPECT_NE(over, map) << "the overlay is drawn";

    const QImage swatches = BuildPermissionPalette();
    // A sample of every seventh cell is enough here; i counts cells row by row.
    for (int i = 0; i < width * height; i += 7) {
        // The permission is the upper six bits of the cell value, for example 0x0C05 >> 10 = 3.
        const int permission = built.U16(m.Cells + 2 * i) >> 10;
        // Looks at the pixel 3 to the right and 3 down inside the cell. In a map 20 cells wide,
        // cell 21 is column 1 of row 1, which gives x = 19 and y = 19.
        const int x = 16 * (i % width) + 3, y = 16 * (i / width) + 3;
        const uint8_t* a = map.constScanLine(y) + 3 * x;
        const uint8_t* b = over.constScanLine(y) + 3 * x;
        // The swatches stand below one another, 16 pixels high each, so permission 2 is read at
        // row 35. The 3 * 3 is the byte offset of pixel column 3.
        const uint8_t* c = swatches.constScanLine(16 * permission + 3) + 3 * 3;
        // Checks that each colour byte lies between map and swatch, which holds for any blending
        // strength. With 40 in the map and 200 in the swatch, anything from 40 to 200 passes.
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(b[k], std::min(a[k], c[k])) << "cell " << i;
            ASSERT_LE(b[k], std::max(a[k], c[k])) << "cell " << i;
        }
    }
}

TEST(MapsCli, DumpAllPrintsEveryMapAndRefusesMissingOnes) {
    const BuiltRom built = RomBuilder::SampleRom().Build();
    const CliRun all = CliRun::Run({"dump", Sample(), "all"});
    ASSERT_EQ(all.ExitCode, 0) << all.Err.toStdString();
    const QStringList lines = all.Out.split('\n', Qt::SkipEmptyParts);
    // With "all" the dump is one JSON object per line, so each line can be parsed by itself and
    // compared with the map at the same index.
    ASSERT_EQ(lines.size(), int(built.Maps.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject map = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(map["headerOffset"].toString(), Hex6(built.Maps[size_t(i)].Header)) << i;
    }

    struct Case {
        const char* Ref;
        const char* Error;
        int Status;
    };
    // A well-formed reference without a map gives status 1, a malformed one status 2. Bank 1 holds
    // two maps, 1.0 and 1.1, so 1.2 is the first entry behind them.
    const Case cases[] = {{"9.9", "Diese Map existiert nicht!", 1},
                          {"1.2", "Diese Map existiert nicht!", 1}, // a reserved entry
                          {"1x", "Ungültige Eingabe", 2}};
    for (const Case& c : cases) {
        const CliRun run = CliRun::Run({"dump", Sample(), c.Ref});
        EXPECT_EQ(run.ExitCode, c.Status) << c.Ref;
        EXPECT_TRUE(run.Err.contains(c.Error)) << c.Ref << ": " << run.Err.toStdString();
        // Errors go to the error stream alone, so a failed dump leaves no partial JSON in the
        // output.
        EXPECT_TRUE(run.Out.isEmpty()) << c.Ref;
    }
}

TEST(MapsCli, ResavingTheSampleChangesNoByte) {
    TempDir dir;
    const QString copy = dir.File("copy.gba");
    const QByteArray before = ReadAll(Sample());
    // With --to the result goes to the copy; both files are compared with the bytes read before
    // the run, so neither a changed copy nor a touched source can pass.
    const CliRun run = CliRun::Run({"resave", Sample(), "--to", copy});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.trimmed(),
              QString::number(RomBuilder::SampleRom().Build().Maps.size()) + " maps saved, 0 bytes changed");
    EXPECT_EQ(ReadAll(copy), before);
    EXPECT_EQ(ReadAll(Sample()), before);
}

// A FireRed border too large for the editor is made 2 x 2 when its map is
// opened: resave reports that honestly, dump leaves the file alone.
TEST(MapsCli, ResaveCountsWhatTheLoadRepairedAndDumpChangesNothing) {
    RomBuilder b(GameFamily::FRLG);
    b.SetTitle("TOLBREK TEST");
    // A border of 6 x 5 triggers the repair. Both numbers differ from 2, so both size bytes have
    // to change.
    b.Map(0, 1).BorderWidth = 6;
    b.Map(0, 1).BorderHeight = 5;
    TempDir dir;
    const QString path = dir.File("frlg.gba");
    ASSERT_TRUE(b.Build().WriteFile(path));
    const QByteArray before = ReadAll(path);

    const CliRun dump = CliRun::Run({"dump", path, "0.1"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    // The dump shows the repaired width of 2 although the file still holds 6, because the repair
    // happens in memory.
    EXPECT_EQ(QJsonDocument::fromJson(dump.Out.toUtf8()).object()["footer"].toObject()["borderWidth"].toInt(),
              2);
    EXPECT_EQ(ReadAll(path), before);

    // Without --to the command writes into the file it has read.
    const CliRun resave = CliRun::Run({"resave", path});
    ASSERT_EQ(resave.ExitCode, 0) << resave.Err.toStdString();
    // Width 6 becomes 2 and height 5 becomes 2, one byte each, hence 2 changed bytes.
    EXPECT_TRUE(resave.Out.endsWith("2 bytes changed\n")) << resave.Out.toStdString();
    EXPECT_NE(ReadAll(path), before);
}

TEST(MapsCli, WrongArgumentsShowTheUsage) {
    // One case each for a missing file, a missing map reference and an unknown option. The usage
    // text must name the command that was called, which is the first argument.
    for (const QStringList& args : {QStringList{"list"}, QStringList{"dump", Sample()},
                                    QStringList{"resave", Sample(), "--into", "x"}}) {
        const CliRun run = CliRun::Run(args);
        EXPECT_EQ(run.ExitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains("usage: tolbrek-cli " + args[0])) << run.Err.toStdString();
    }
}

} // namespace
