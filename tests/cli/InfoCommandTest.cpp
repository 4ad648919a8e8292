/*
 * Runs the info command through CliRun and judges it by exit status, named fields and both output
 * streams. A good ROM must give 0 and filled fields; a bad path or file must give 1, a message in
 * Err and nothing in Out.
 */
#include "cli/CliTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoCommand, ReportsTheSampleRomAndItsTables) {
    const CliRun run = CliRun::Run({"info", QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Field("GameCode"), "BPE");
    EXPECT_EQ(run.Field("Language"), "Z");
    EXPECT_EQ(run.Field("Family"), "E");
    EXPECT_EQ(run.Field("Title"), "TOLBREK DEMO");
    for (const char* field : {"MapBankTable", "AnbindungsListePlace", "WildePokemonTable", "NamenHeader",
                              "PokemonNamen", "ItemHeader", "SpriteHeader", "FlugPosTable", "TilesetTable"}) {
        const QString value = run.Field(field);
        // Table fields must be six characters long and not all zeros, so a table that was not
        // found cannot pass as a value.
        EXPECT_EQ(value.size(), 6) << field << " = " << value.toStdString();
        EXPECT_NE(value, "000000") << field;
    }
    EXPECT_FALSE(run.Err.contains("Error:")) << run.Err.toStdString();
}

TEST(InfoCommand, BadFilesGiveAMessageAndAFailureStatus) {
    TempDir dir;
    QByteArray unknown(0x200, '\0');
    // The 16 characters replace bytes 0xA0 to 0xAF, so the file keeps its 0x200 bytes and fails
    // for its code, not its length.
    unknown.replace(0xA0, 16, "SOMETHINGELSXYZE");
    const struct {
        QString Path;
        QString Expected;
    } cases[] = {
        {dir.File("missing.gba"), "does not exist"},
        {dir.Path(), "is not a file"},
        {dir.Write("empty.gba", {}), "TolbrekError(12)"},
        {dir.Write("short.gba", QByteArray(100, 'x')), "TolbrekError(2)"},
        {dir.Write("unknown.gba", unknown), "TolbrekError(12): Unknown Rom Type!"},
    };
    for (const auto& c : cases) {
        const CliRun run = CliRun::Run({"info", c.Path});
        EXPECT_EQ(run.ExitCode, 1) << c.Path.toStdString();
        EXPECT_TRUE(run.Err.contains(c.Expected)) << c.Path.toStdString() << ": " << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty()) << c.Path.toStdString();
    }
}

} // namespace
