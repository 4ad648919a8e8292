#include "play/PlaySetup.h"
#include "rom/IniFile.h"
#include "rom/UiText.h"
#include "sample/PlayTestProgram.h"
#include "support/TempDir.h"
#include "support/TestRom.h"

#include <gtest/gtest.h>

namespace {

const QString Complete = "[ImSpiel:BPEE:0]\n"
                         "Hauptzustand=0x030022C0\n"
                         "SaveBlock1Zeiger=0x03005D8C\n"
                         "WarpZiel=0x020322E4\n"
                         "LetzterWarp=0x020322DC\n"
                         "AktuellerMapHeader=0x02037318\n"
                         "MapLadeCallback=0x08085FCC\n"
                         "OberweltCallback=0x08085E5C\n";

TEST(PlayAddresses, TheSectionIsNamedByGameCodeLanguageAndRevision) {
    EXPECT_EQ(PlaySectionName(TestProgram::Image(0x200, "BPEE", "POKEMON EMER", 0)), "ImSpiel:BPEE:0");
    EXPECT_EQ(PlaySectionName(TestProgram::Image(0x200, "AXVD", "POKEMON RUBY", 1)), "ImSpiel:AXVD:1");
    EXPECT_EQ(PlaySectionName(QByteArray(0x40, 'x')), "");
}

TEST(PlayAddresses, ReadsACompleteSectionAndNamesWhatIsMissingOrWrong) {
    const struct {
        QString From, To, Missing;
    } cases[] = {
        {"", "", ""},
        {"WarpZiel=0x020322E4\n", "", "WarpZiel"},
        {"Hauptzustand=0x030022C0", "Hauptzustand=0x08000000", "Hauptzustand"},          // not RAM
        {"MapLadeCallback=0x08085FCC", "MapLadeCallback=0x08085FCD", "MapLadeCallback"}, // odd
        {"OberweltCallback=0x08085E5C", "OberweltCallback=nonsense", "OberweltCallback"},
        {"SaveBlock1Zeiger=0x03005D8C", "SaveBlock1=0x02025734", ""},
        {"SaveBlock1Zeiger=0x03005D8C\n", "", "SaveBlock1Zeiger"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        QString text = Complete;
        if (!c.From.isEmpty())
            text.replace(c.From, c.To);
        const IniFile ini(dir.Write("p.ini", text.toUtf8()));
        QString missing = "stale";
        const auto found = ReadPlayAddresses(ini, "ImSpiel:BPEE:0", missing);
        EXPECT_EQ(found.has_value(), c.Missing.isEmpty()) << c.To.toStdString();
        EXPECT_EQ(missing, c.Missing) << c.To.toStdString();
        if (found && c.To.startsWith("SaveBlock1=")) {
            EXPECT_EQ(found->SaveBlock1, 0x02025734u);
            EXPECT_EQ(found->SaveBlock1Pointer, 0u);
        }
    }
    TempDir dir;
    QString missing;
    EXPECT_FALSE(
        ReadPlayAddresses(IniFile(dir.Write("p.ini", Complete.toUtf8())), "ImSpiel:BPRE:0", missing));
    EXPECT_TRUE(missing.isEmpty());
}

TEST(PlayAddresses, TheShippedSectionOfTheSampleIsWhereItsTestGameKeepsThings) {
    const IniFile profile(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini/Tolbrek.ini");
    QString missing;
    const auto shipped = ReadPlayAddresses(profile, "ImSpiel:BPEZ:0", missing);
    ASSERT_TRUE(shipped) << missing.toStdString();
    const PlayTestLayout game = PlayTestProgram::StandardLayout();
    EXPECT_EQ(shipped->MainState, game.MainState);
    EXPECT_EQ(shipped->SaveBlock1Pointer, game.SaveBlock1Pointer);
    EXPECT_EQ(shipped->WarpDestination, game.WarpDestination);
    EXPECT_EQ(shipped->LastUsedWarp, game.LastUsedWarp);
    EXPECT_EQ(shipped->CurrentMapHeader, game.CurrentMapHeader);
    EXPECT_EQ(shipped->LoadMapCallback, game.LoadMapCallback);
    EXPECT_EQ(shipped->OverworldCallback, game.OverworldCallback);
}

TEST(PlayAddresses, EveryCoveredGameAndRevisionHasACompleteSection) {
    const IniFile profile(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini/Tolbrek.ini");
    const char* sections[] = {"AXVE:0", "AXVE:1", "AXVE:2", "AXPE:0", "AXPE:1", "AXPE:2", "AXVD:0", "AXVD:1",
                              "AXPD:0", "AXPD:1", "BPEE:0", "BPRE:0", "BPRE:1", "BPGE:0", "BPGE:1"};
    for (const char* s : sections) {
        QString missing;
        const auto found = ReadPlayAddresses(profile, QString("ImSpiel:") + s, missing);
        ASSERT_TRUE(found) << s << " " << missing.toStdString();
        // Ruby and Sapphire keep save block 1 in one place, the others move it.
        EXPECT_EQ(found->SaveBlock1Pointer == 0, QString(s).startsWith("AX")) << s;
    }
}

TEST(PlaySetup, TheSaveIsRequiredAndTheGameNeedsItsAddresses) {
    TempDir dir;
    EXPECT_EQ(DefaultSavePath(dir.File("Hack.v2.gba")), dir.File("Hack.v2.sav"));
    EXPECT_EQ(TestSavePath(dir.File("Hack.v2.gba")), dir.File("Hack.v2.test.sav"));
    const QByteArray emerald = TestProgram::Image(0x200, "BPEE", "POKEMON EMER", 0);
    const IniFile profile(dir.Write("p.ini", Complete.toUtf8()));
    UiText texts;
    QString error;
    const QString savePath = dir.File("Hack.v2.sav");
    EXPECT_FALSE(PreparePlay(emerald, savePath, profile, texts, error));
    EXPECT_EQ(error, MissingSaveText(savePath, texts));
    EXPECT_TRUE(error.contains("Spielstand dieses Spiels gebraucht: " + savePath)) << error.toStdString();

    const QByteArray save = PlayTestProgram::Save(1, 2, 3, 4);
    dir.Write("Hack.v2.sav", save);
    const auto setup = PreparePlay(emerald, savePath, profile, texts, error);
    ASSERT_TRUE(setup) << error.toStdString();
    EXPECT_EQ(setup->Save, save);
    EXPECT_EQ(setup->Rom, emerald);
    EXPECT_EQ(setup->Addresses.MainState, 0x030022C0u);

    // Larger than any save of the games: not a battery save.
    const QString huge = dir.Write("huge.sav", QByteArray(256 * 1024, '\0'));
    EXPECT_FALSE(PreparePlay(emerald, huge, profile, texts, error));
    EXPECT_EQ(error, "Dieser Spielstand kann nicht gelesen werden: " + huge);

    // A game without addresses says so before the save is looked at.
    EXPECT_FALSE(
        PreparePlay(TestProgram::Image(0x200, "AXVE", "POKEMON RUBY", 0), savePath, profile, texts, error));
    EXPECT_TRUE(error.contains("[ImSpiel:AXVE:0]")) << error.toStdString();
}

} // namespace
