#include "play/PlayFromEditor.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/PlayTestProgram.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Loads the image as the editor does and opens a map of it.
void LoadAndOpen(SessionFixture& f, const BuiltRom& rom, const QString& ref) {
    ASSERT_TRUE(f.LoadRom(rom)) << f.Msg.Texts().join('\n').toStdString();
    MapListBuilder::BuildMapList(*f.S);
    Maps::MapOeffnen(*f.S, ref, true);
    ASSERT_EQ(f.S->CurrentMapRef, ref);
}

TEST(PlayFromEditor, ThePlayerStandsOnTheCellOrTheFirstWarpOrTheCentre) {
    RomBuilder b(GameFamily::E);
    b.SetGameCode("BPE", 'Z');
    b.Map(0, 0).Width = 10;
    b.Map(0, 0).Height = 7;
    b.Map(0, 0).Warps = {{.X = 4, .Y = 2}, {.X = 1, .Y = 1}};
    b.Map(0, 1).Width = 9;
    b.Map(0, 1).Height = 5;
    b.Map(0, 1).Warps.clear();
    SessionFixture f;
    const BuiltRom rom = b.Build();
    LoadAndOpen(f, rom, "0.0");
    EXPECT_EQ(PlayFromEditor::TargetOf(*f.S, std::nullopt), (PlayPlace{0, 0, 4, 2}));
    EXPECT_EQ(PlayFromEditor::TargetOf(*f.S, QPoint(7, 6)), (PlayPlace{0, 0, 7, 6}));
    Maps::MapOeffnen(*f.S, "0.1", true);
    EXPECT_EQ(PlayFromEditor::TargetOf(*f.S, std::nullopt), (PlayPlace{0, 1, 4, 2}));
    Maps::MapOeffnen(*f.S, "0.0", true);
    f.S->LoadedMap.Events.Warps[0].X = 10; // one past the right edge
    EXPECT_EQ(PlayFromEditor::TargetOf(*f.S, std::nullopt), (PlayPlace{0, 0, 5, 3}));
}

TEST(PlayFromEditor, PendingEditsAreSavedKeptOrTheTestIsCancelled) {
    SessionFixture f;
    LoadAndOpen(f, RomBuilder::SampleRom().Build(), "0.0");
    int cellWrites = 0, worldMapWrites = 0;
    f.S->Writers.Cells = [&] {
        ++cellWrites;
        f.S->MapChanged = false;
    };
    f.S->Writers.WorldMap = [&] {
        ++worldMapWrites;
        f.S->WorldMapChanged = false;
    };
    const struct {
        Messages::Answer Answer;
        bool GoesOn;
        bool StillPending;
        int Writes;
    } cases[] = {
        {Messages::Answer::Cancel, false, true, 0},
        {Messages::Answer::No, true, true, 0},
        {Messages::Answer::Yes, true, false, 1},
    };
    for (const auto& c : cases) {
        cellWrites = worldMapWrites = 0;
        f.S->MapChanged = f.S->WorldMapChanged = true;
        f.Msg.Clear();
        f.Msg.Queue(c.Answer);
        EXPECT_EQ(PlayFromEditor::SaveBeforePlaying(*f.S, nullptr), c.GoesOn);
        EXPECT_EQ(f.Msg.Texts(), QStringList{"Änderungen speichern?"}); // one question for everything
        EXPECT_EQ(f.S->MapChanged, c.StillPending);
        EXPECT_EQ(f.S->WorldMapChanged, c.StillPending);
        EXPECT_EQ(cellWrites, c.Writes);
        EXPECT_EQ(worldMapWrites, c.Writes);
    }
    // Nothing pending: no question.
    f.Msg.Clear();
    EXPECT_TRUE(PlayFromEditor::SaveBeforePlaying(*f.S, nullptr));
    EXPECT_TRUE(f.Msg.Log.empty());
}

TEST(PlayFromEditor, SaysWhyAMapCannotBeTested) {
    SessionFixture f;
    EXPECT_EQ(PlayFromEditor::UnavailableReason(*f.S), "Erst eine Map öffnen.");
    LoadAndOpen(f, RomBuilder::SampleRom().SetRevision(2).Build(), "0.0");
    EXPECT_TRUE(PlayFromEditor::UnavailableReason(*f.S).endsWith("[ImSpiel:BPEZ:2]"))
        << PlayFromEditor::UnavailableReason(*f.S).toStdString();
    f.S->MapFileMode = true;
    EXPECT_TRUE(PlayFromEditor::UnavailableReason(*f.S).startsWith("Eine Map aus einer Map-Datei"));
}

} // namespace
