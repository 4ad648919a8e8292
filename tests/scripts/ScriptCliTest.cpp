#include "cli/CliTestSupport.h"
#include "rom/Conversions.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

struct ScriptCli : ::testing::Test {
    ScriptCli() {
        RomBuilder b(GameFamily::FRLG);
        b.AddScriptData("hello", ScriptData().Text("Hi!"));
        b.AddScriptData("next", ScriptData().U8(0x0F).U8(0).Pointer("hello").U8(0x09).U8(4).U8(0x02));
        b.AddScriptData("main", ScriptData().U8(0x6A).U8(0x05).Pointer("next"));
        Rom = b.Build();
        Path = F.WriteRom(Rom);
    }
    QString Address(const QString& label) const { return "0x" + Hex(0x08000000 + Rom.Piece(label), 8); }

    SessionFixture F;
    BuiltRom Rom;
    QString Path;
};

TEST_F(ScriptCli, PrintsTheScriptAtAPointerOrAFileOffset) {
    const CliRun run = CliRun::Run({"script", Path, Address("main")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QString main = Address("main").mid(2);
    const QString expected = "Skript " + Address("main") + ":\n" + //
                             Address("main") + "  lock\n" +        //
                             "0x" + Hex(0x08000001 + Rom.Piece("main"), 8) + "  goto " + Address("next") +
                             "\n";
    EXPECT_EQ(run.Out, expected);
    EXPECT_EQ(CliRun::Run({"script", Path, "$" + Hex6(Rom.Piece("main"))}).Out, expected);
}

TEST_F(ScriptCli, FollowsEveryBranchWithTheTextsUnderTheirCommands) {
    const CliRun run = CliRun::Run({"script", Path, Address("main"), "--follow"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains("Skript " + Address("next") + ":\n")) << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains("  loadword 0, " + Address("hello") + "\n            \"Hi!\"\n"))
        << run.Out.toStdString();
    // The std script the message box runs comes along, its message showing the loaded text.
    EXPECT_TRUE(run.Out.contains("  message 0x00000000  ; der Text, den loadword 0 geladen hat\n"))
        << run.Out.toStdString();
    EXPECT_TRUE(run.Out.contains("waitbuttonpress")) << run.Out.toStdString();
}

TEST_F(ScriptCli, RefusesAnAddressOutsideTheRom) {
    for (const QString& address :
         {QString("0x02000000"), "$" + Hex6(Rom.Image.size()), QString("0x0A000000")}) {
        const CliRun run = CliRun::Run({"script", Path, address});
        EXPECT_EQ(run.ExitCode, 1) << address.toStdString();
        EXPECT_TRUE(run.Err.contains("Die Adresse " + address + " liegt nicht im ROM."))
            << run.Err.toStdString();
        EXPECT_TRUE(run.Out.isEmpty());
    }
    EXPECT_EQ(CliRun::Run({"script", Path, "main"}).ExitCode, 2);
    EXPECT_EQ(CliRun::Run({"script", Path}).ExitCode, 2);
}

} // namespace
