// The whole procedure against the test game every built image carries: from
// power-on through the title screen to the player standing on the chosen
// cell, drawn from the map data of the image.

#include "play/PlayFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayProcedure, EntersTheMapAtTheCellAndTheGameDrawsItsBlocks) {
    const BuiltRom rom = PlayFixture::Rom();
    // The town, the route (its other tilesets) at its top left corner, the house.
    const PlayPlace targets[] = {{0, 0, 5, 6}, {0, 1, 0, 0}, {1, 0, 3, 2}};
    for (const PlayPlace& t : targets) {
        PlayFixture f;
        ASSERT_EQ(f.Enter(rom, t), PlayPhase::Running) << t.Text().toStdString();
        EXPECT_EQ(f.Play.Place(), t);
        EXPECT_GT(f.Play.BootFrames(), 0);
        EXPECT_GE(f.Play.EnterFrames(), PlayTestProgram::LoadFrames);
        // The player's cell sits at view column 7, row 4; its neighbours around it.
        const auto block = [&](int x, int y) {
            return PlayFixture::BlockPicture(rom, t.Bank, t.Map,
                                             PlayFixture::CellAt(rom, t.Bank, t.Map, x, y) & 0x3FF);
        };
        EXPECT_EQ(f.ViewCell(8, 4), block(t.X + 1, t.Y)) << t.Text().toStdString();
        EXPECT_EQ(f.ViewCell(7, 5), block(t.X, t.Y + 1)) << t.Text().toStdString();
        // The player: a white square in the middle of the cell.
        EXPECT_EQ(f.ViewCell(7, 4).pixel(8, 8), qRgb(255, 255, 255));
        EXPECT_EQ(f.ViewCell(7, 4).copy(0, 0, 4, 16), block(t.X, t.Y).copy(0, 0, 4, 16));
    }
}

TEST(PlayProcedure, OutsideTheMapTheBorderRepeats) {
    const BuiltRom rom = PlayFixture::Rom();
    PlayFixture f;
    ASSERT_EQ(f.Enter(rom, {0, 0, 0, 0}), PlayPhase::Running);
    const BuiltMap& town = rom.Map(0, 0);
    for (int column = 0; column < 7; ++column) {
        // Cell -7 + column, -4 of the map: the border cell (x & 1, y & 1).
        const int x = column - 7, y = -4;
        const int cell = rom.U16(town.Border + 2 * ((y & 1) * 2 + (x & 1)));
        EXPECT_EQ(f.ViewCell(column, 0), PlayFixture::BlockPicture(rom, 0, 0, cell & 0x3FF)) << column;
    }
}

TEST(PlayProcedure, TheGameShowsTheImageItWasGivenAndAnEditAfterEnteringAgain) {
    BuiltRom rom = PlayFixture::Rom();
    const PlayPlace target{0, 0, 4, 4};
    const BuiltMap& town = rom.Map(0, 0);
    const int width = static_cast<int>(rom.U32(town.Footer));
    const RomOffset cell = town.Cells + 2 * (4 * width + 5);
    const int block = rom.U16(cell) & 0x3FF;
    const int other = block == 7 ? 8 : 7;
    ASSERT_NE(PlayFixture::BlockPicture(rom, 0, 0, block), PlayFixture::BlockPicture(rom, 0, 0, other));

    PlayFixture f;
    ASSERT_EQ(f.Enter(rom, target), PlayPhase::Running);
    EXPECT_EQ(f.ViewCell(8, 4), PlayFixture::BlockPicture(rom, 0, 0, block));

    rom.PutU16(cell, (rom.U16(cell) & 0xFC00) | other);
    ASSERT_TRUE(f.Engine.ReplaceRom(rom.Image));
    f.Play.EnterAgain(target);
    ASSERT_EQ(f.Play.RunUntilEntered(), PlayPhase::Running);
    EXPECT_EQ(f.ViewCell(8, 4), PlayFixture::BlockPicture(rom, 0, 0, other));

    // An image of another size cannot go into the running cartridge.
    EXPECT_FALSE(f.Engine.ReplaceRom(rom.Image.left(rom.Image.size() / 2)));
}

TEST(PlayProcedure, ASaveThatDoesNotLeadIntoTheGameGivesUpAfterTheFrameLimit) {
    const BuiltRom rom = PlayFixture::Rom();
    const QByteArray saves[] = {QByteArray(128 * 1024, char(0xFF)), QByteArray()};
    for (const QByteArray& save : saves) {
        PlayFixture f;
        EXPECT_EQ(f.Enter(rom, {0, 0, 1, 1}, save), PlayPhase::Failed);
        EXPECT_EQ(f.Play.Failure(), PlayFailure::NoOverworld);
        EXPECT_EQ(f.Play.BootFrames(), PlayProcedure::BootFrameLimit);
        EXPECT_EQ(f.Engine.Read32(f.Addresses().MainState + 4),
                  PlayTestProgram::StandardLayout().NewGameCallback + 1);
        EXPECT_TRUE(PlayFailureText(f.Play.Failure(), {}, f.Texts).contains("3000"));
    }
}

TEST(PlayProcedure, AnImageWhoseCodeIsDamagedRunsOutItsFramesWithoutHarm) {
    BuiltRom rom = PlayFixture::Rom();
    rom.PutBytes(PlayTestProgram::Start, QByteArray(0x200, char(0xFF)));
    PlayFixture f;
    EXPECT_EQ(f.Enter(rom, {0, 0, 1, 1}), PlayPhase::Failed);
    EXPECT_EQ(f.Play.Failure(), PlayFailure::NoOverworld);
    EXPECT_EQ(f.Engine.Screen().size(), QSize(240, 160));
}

TEST(PlayProcedure, AMapLoaderThatNeverReturnsToTheOverworldIsReported) {
    const BuiltRom rom = PlayFixture::Rom();
    PlayFixture f;
    PlayAddresses wrong = f.Addresses();
    wrong.LoadMapCallback = PlayTestProgram::StandardLayout().NewGameCallback;
    f.Play.Start(rom.Image, PlayFixture::DefaultSave(), wrong, {0, 1, 2, 3});
    EXPECT_EQ(f.Play.RunUntilEntered(), PlayPhase::Failed);
    EXPECT_EQ(f.Play.Failure(), PlayFailure::MapNotEntered);
    EXPECT_EQ(f.Play.EnterFrames(), PlayProcedure::EnterFrameLimit);
    EXPECT_EQ(PlayFailureText(f.Play.Failure(), {0, 1, 2, 3}, f.Texts),
              "Das Spiel hat die Map 0.1 nicht geladen.");
}

TEST(PlayProcedure, AFixedSaveBlockWorksLikeOneReadThroughItsPointer) {
    const BuiltRom rom = PlayFixture::Rom();
    PlayFixture f;
    PlayAddresses fixed = f.Addresses();
    fixed.SaveBlock1 = PlayTestProgram::StandardLayout().SaveBlock1;
    fixed.SaveBlock1Pointer = 0;
    f.Play.Start(rom.Image, PlayFixture::DefaultSave(), fixed, {0, 1, 6, 2});
    ASSERT_EQ(f.Play.RunUntilEntered(), PlayPhase::Running);
    EXPECT_EQ(f.Play.Place(), (PlayPlace{0, 1, 6, 2}));
}

TEST(PlayProcedure, TheSameImageSaveAndKeysGiveTheSameFrames) {
    const BuiltRom rom = PlayFixture::Rom();
    const auto run = [&rom] {
        PlayFixture f;
        EXPECT_EQ(f.Enter(rom, {0, 0, 6, 6}), PlayPhase::Running);
        for (int frame = 0; frame < 40; ++frame) {
            f.Play.SetPlayerKeys(frame % 10 < 2 ? KeyBit(GameKey::Up) : 0);
            f.Play.Step();
        }
        return std::make_pair(f.Engine.Screen(), f.Play.Place());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_EQ(first.second, (PlayPlace{0, 0, 6, 2})); // four presses, four steps up
}

TEST(PlayProcedure, PlayerKeysReachTheGameOnlyOnceTheMapWasEntered) {
    const BuiltRom rom = PlayFixture::Rom();
    PlayFixture f;
    f.Play.SetPlayerKeys(KeyBit(GameKey::Down));
    f.Play.Start(rom.Image, PlayFixture::DefaultSave(), f.Addresses(), {0, 0, 3, 3});
    ASSERT_EQ(f.Play.RunUntilEntered(), PlayPhase::Running);
    EXPECT_EQ(f.Play.Place(), (PlayPlace{0, 0, 3, 3}));
    f.Play.Step();
    f.Play.Step();
    EXPECT_EQ(f.Play.Place(), (PlayPlace{0, 0, 3, 4}));
}

} // namespace
