/*
 * Checks undo and redo for the header, the map scripts and the connections of a map, which share
 * one stack. SetUp builds a ROM whose map 0.0 has one script entry and one connection, so each
 * list has a known record 0 to edit. The header test goes through the combo box and so also covers
 * the way from the data back to the page. The other test calls the editing functions on the
 * session and compares whole record lists with copies taken before the first edit.
 */
#include "app/TolbrekMainForm.h"
#include "connections/Connections.h"
#include "maps/MapOpening.h"
#include "maps/MapScripts.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The main window over a map with a map script and a connection: header
// fields, map-script entries and connection records are undone and redone
// in memory, with the flags following what the ROM holds.
class PartUndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        RomBuilder b(GameFamily::E);
        MapPlan& town = b.Map(0, 0);
        town.MapScripts = {{.Type = 2, .Flag = 0x4050, .Value = 1}};
        town.Connections = {{.Direction = 1, .Offset = 0, .Bank = 0, .Map = 1}};
        Built = b.Build();
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        F.Ask.OpenNames.push_back(F.WriteRom(Built));
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        Maps::MapOeffnen(S(), "0.0", true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, "0.0");
        Window->Pages()->setCurrentIndex(TTolbrekMainForm::PageHeader);
    }
    Session& S() { return *F.S; }
    QUndoStack& Stack() { return S().History.Stack(); }

    SessionFixture F;
    BuiltRom Built;
    // Must stay below F, so that the window is destroyed while its session still exists.
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(PartUndoTest, HeaderFieldsUndoIntoThePage) {
    auto* weather = Window->findChild<QComboBox*>("Cbo_Wetter");
    ASSERT_NE(weather, nullptr);
    const int loaded = S().LoadedMap.EditedHeader.Weather;
    // A value that differs from the loaded one: 3 becomes 4, everything else becomes 3. Choosing
    // the loaded value would change nothing.
    const int chosen = loaded == 3 ? 4 : 3;
    // Qt sends activated only when a user picks an entry, not when code sets the index, so the
    // signal has to follow by hand.
    weather->setCurrentIndex(chosen);
    emit weather->activated(chosen); // as a user's choice
    ASSERT_TRUE(S().HeaderChanged);
    ASSERT_EQ(Stack().count(), 1);
    EXPECT_EQ(Stack().undoText(), "Header ändern");

    Stack().undo();
    EXPECT_EQ(S().LoadedMap.EditedHeader.Weather, loaded);
    // The box must follow too: undo restores the field in memory and shows it on the page again.
    EXPECT_EQ(weather->currentIndex(), loaded);
    EXPECT_FALSE(S().HeaderChanged);
    Stack().redo();
    EXPECT_NE(S().LoadedMap.EditedHeader.Weather, loaded);
    EXPECT_TRUE(S().HeaderChanged);
}

TEST_F(PartUndoTest, MapScriptEntriesAndConnectionRecordsUndo) {
    const std::vector<MapScriptItem> scripts = S().LoadedMap.MapScripts.Items;
    ASSERT_EQ(scripts.size(), 1u);
    MapScripts::SetFlag(S(), 0, "4051");
    // The text is read as hexadecimal. Both changes to entry 0 merge, so one undo later leads from
    // 0x4052 straight back to 0x4050, without a stop at 0x4051.
    MapScripts::SetFlag(S(), 0, "4052");
    MapScripts::AddEntry(S());
    ASSERT_EQ(Stack().count(), 2) << "edits of one entry in a row are one step; adding is its own";
    Stack().undo();
    EXPECT_EQ(S().LoadedMap.MapScripts.Count(), 1);
    EXPECT_EQ(S().LoadedMap.MapScripts.Items[0].Record.Flag, 0x4052);
    Stack().undo();
    EXPECT_EQ(S().LoadedMap.MapScripts.Items, scripts);
    EXPECT_FALSE(S().MapScriptsChanged);

    const std::vector<Connection> connections = S().Connections.Records;
    ASSERT_EQ(connections.size(), 1u);
    // Both script steps are undone by now, and recording a new step drops them from the stack, so
    // the undos below meet only connection steps.
    Connections::SetBank(S(), 0, "2");
    Connections::Remove(S(), 0);
    ASSERT_EQ(S().Connections.Count(), 0);
    Stack().undo();
    ASSERT_EQ(S().Connections.Count(), 1);
    // Undoing the removal brings back the record as it was when removed, with bank 2; the loaded
    // bank 0 returns only with the next undo.
    EXPECT_EQ(S().Connections.Records[0].Bank, 2);
    Stack().undo();
    EXPECT_EQ(S().Connections.Records, connections);
    EXPECT_FALSE(S().ConnectionsChanged);
    Stack().redo();
    EXPECT_TRUE(S().ConnectionsChanged);
}

} // namespace
