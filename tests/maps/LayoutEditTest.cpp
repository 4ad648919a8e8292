#include "app/SavePrompts.h"
#include "mapedit/MapEdits.h"
#include "maps/LayoutTable.h"
#include "maps/LayoutsFixture.h"
#include "maps/MapLayout.h"
#include "maps/MapTables.h"

#include <QUndoStack>

namespace {

class LayoutEditTest : public LayoutsTest {
protected:
    void Save() { SavePrompts::AskSaveMap(S(), nullptr, true); }
    QStringList Infos() const {
        QStringList infos = F.Msg.Texts();
        for (const QString& e : F.Msg.Errors())
            infos.removeOne(e);
        return infos;
    }
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }
};

TEST_F(LayoutEditTest, ALayoutOfNoMapOpensAsAMapWithItWouldBeDrawn) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        F.Reset();
        Slots.clear();
        TilesetLoads.clear();
        Status.clear();
        Load(LayoutsRom(family).Build());
        Open("0.1");
        ASSERT_TRUE(Maps::OpenLayout(S(), 3));
        EXPECT_EQ(M().LayoutNumber, 3);
        EXPECT_EQ(M().HeaderOffset, 0);
        EXPECT_EQ(M().OpenLayoutNumber(), 3);
        EXPECT_EQ(M().StoredHeader.Footer, Rom.Layout(3).Footer);
        EXPECT_EQ(M().MapWidth, 9);
        EXPECT_EQ(M().MapHeight, 3);
        ASSERT_TRUE(M().CellsRead);
        for (int i = 0; i < 27; ++i)
            ASSERT_EQ(M().Cell(i), MapCell::Pack((200 + i) & 0x3FF, i % 64)) << i;
        ASSERT_FALSE(TilesetLoads.empty());
        EXPECT_EQ(TilesetLoads.back(),
                  (std::pair<RomOffset, RomOffset>{Rom.Tilesets[0].Header, Rom.Tilesets[1].Header}));
        EXPECT_EQ(Slots.back(), MapSlotState::Layout);
        EXPECT_EQ(Status.back(), "0:Layout geladen: 3");
        EXPECT_EQ(Caption, "Tolbrek - Layout 3 (keine Map)");
        // Nothing of the map opened before is left.
        EXPECT_EQ(M().EventsOffset, 0);
        EXPECT_EQ(M().StoredHeader.MapScripts, 0);
        EXPECT_EQ(M().MapScripts.Count(), 0);
        EXPECT_EQ(S().PreviousMapRef, "0.1");
        EXPECT_EQ(S().MapList.OpenMapNode, S().MapList.FindLayoutNode(3));
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();

        // A map opened after it is a map again.
        Open("0.0");
        EXPECT_EQ(M().LayoutNumber, 0);
        EXPECT_EQ(M().OpenLayoutNumber(), 1);
    }
}

TEST_F(LayoutEditTest, EntriesWithoutALayoutCannotBeOpened) {
    Load(LayoutsRom(GameFamily::E).Build());
    ASSERT_TRUE(Maps::OpenLayout(S(), 5));
    for (int number : {4, 0, 6, -1}) {
        SCOPED_TRACE(number);
        F.Msg.Clear();
        EXPECT_FALSE(Maps::OpenLayout(S(), number));
        EXPECT_EQ(Errors(), QStringList{"Dieser Eintrag der Layout-Tabelle hat kein Layout: " +
                                        QString::number(number)});
        EXPECT_EQ(M().LayoutNumber, 5);
    }
    // In the list: the empty entry's node does nothing, a layout's node opens it.
    MapListTree& tree = S().MapList;
    F.Msg.Clear();
    Maps::MapListDblClick(S(), tree.FindLayoutNode(4));
    EXPECT_EQ(M().LayoutNumber, 5);
    EXPECT_TRUE(F.Msg.Texts().isEmpty());
    EXPECT_EQ(Maps::MapListEnter(S(), tree.FindLayoutNode(3)), Maps::EnterResult::Done);
    EXPECT_EQ(M().LayoutNumber, 3);
    Maps::MapListDblClick(S(), tree.FindLayoutNode(1));
    EXPECT_EQ(M().LayoutNumber, 1);
}

// A layout opened and written back as it was read changes no byte.
TEST_F(LayoutEditTest, AnUneditedLayoutWrittenBackChangesNothing) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        RomBuilder b = LayoutsRom(family);
        MapPlan wide = Numbered(4, 4, 40);
        wide.BorderWidth = 3;
        wide.BorderHeight = 2;
        b.AddLayout(wide);
        F.Reset();
        Load(b.Build());
        const QByteArray before = FileBytes();
        for (int number : {1, 3, 5, 6}) {
            ASSERT_TRUE(Maps::OpenLayout(S(), number)) << number;
            S().MapChanged = S().FooterChanged = true;
            Save();
            EXPECT_FALSE(S().MapChanged || S().FooterChanged) << number;
        }
        EXPECT_EQ(FileBytes(), before);
    }
}

// Cells and border are edited, undone and redone as on a map; the save
// writes them into the layout's own record and nothing else.
TEST_F(LayoutEditTest, EditsAreUndoneAsOnAMapAndSavedIntoTheLayoutAlone) {
    Load(LayoutsRom(GameFamily::FRLG).Build());
    const QByteArray before = FileBytes();
    ASSERT_TRUE(Maps::OpenLayout(S(), 5));
    QUndoStack& stack = S().History.Stack();
    MapEdits::SetCellBlock(S(), 2, 1, 0x2A);
    MapEdits::SetCellPermission(S(), 2, 1, 0x11);
    ASSERT_TRUE(MapEdits::SetBorderCell(S(), 1, 1, 0x0123));
    EXPECT_TRUE(S().MapChanged);
    ASSERT_EQ(stack.count(), 3);
    for (int i = 0; i < 3; ++i)
        stack.undo();
    EXPECT_EQ(M().Cell(7), MapCell::Pack(307, 7));
    EXPECT_FALSE(S().MapChanged);
    for (int i = 0; i < 3; ++i)
        stack.redo();
    EXPECT_TRUE(S().MapChanged);
    Save();
    EXPECT_FALSE(S().MapChanged);
    EXPECT_TRUE(Infos().isEmpty()) << Infos().join('\n').toStdString(); // no map changes with it

    const BuiltLayout& l = Rom.Layout(5);
    const QByteArray after = FileBytes();
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i]) {
            ASSERT_TRUE((i >= l.Cells && i < l.Cells + 50) || (i >= l.Border && i < l.Border + 8)) << i;
        }
    }
    EXPECT_EQ(FileCells(l.Cells + 14, 1)[0], MapCell::Pack(0x2A, 0x11));
    EXPECT_EQ(FileCells(l.Border + 6, 1)[0], 0x0123);
    // Opened again, the layout shows what was saved.
    Open("0.0");
    ASSERT_TRUE(Maps::OpenLayout(S(), 5));
    EXPECT_EQ(M().Cell(7), MapCell::Pack(0x2A, 0x11));
}

// A layout that maps use is their layout: editing it changes them, and the
// save says which (opened as a map, the others than the map itself).
TEST_F(LayoutEditTest, ASharedLayoutSaysWhichMapsChangeWithIt) {
    struct Case {
        const char* Open; // "layout" or a map
        const char* Told;
    };
    for (const Case& c : {Case{"layout", "0.0, 0.2"}, Case{"0.2", "0.0"}}) {
        SCOPED_TRACE(c.Open);
        F.Reset();
        Load(LayoutsRom(GameFamily::E).Build());
        if (QString(c.Open) == "layout") {
            ASSERT_TRUE(Maps::OpenLayout(S(), 1));
        } else {
            Open(c.Open);
        }
        MapEdits::SetCellBlock(S(), 0, 0, 0x55);
        F.Msg.Clear();
        Save();
        EXPECT_EQ(Infos(),
                  QStringList{QString("Diese Maps benutzen dasselbe Layout und ändern sich mit: ") + c.Told});
        for (const char* ref : {"0.0", "0.2"}) {
            Open(ref);
            EXPECT_EQ(MapCell::BlockOf(M().Cell(0)), 0x55) << ref;
        }
    }
}

// A resize moves the layout to a new place: the table entry and every map
// that uses the layout by its number follow it there, and the old cells are
// freed only when nothing leads to them any more.
TEST_F(LayoutEditTest, AResizedLayoutTakesItsMapsAlong) {
    struct Case {
        const char* What;
        bool AsLayout;         // opened from the list, else as map 0.0
        bool OtherEntryShares; // entry 5 leads to the same record
    };
    const Case cases[] = {
        {"opened as a layout", true, false},
        {"opened as map 0.0", false, false},
        {"another entry leads to it", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        BuiltRom rom = LayoutsRom(GameFamily::E).Build();
        if (c.OtherEntryShares)
            rom.PutPointer(rom.FooterTable + 16, rom.Layout(1).Footer);
        F.Reset();
        Load(rom);
        if (c.AsLayout) {
            ASSERT_TRUE(Maps::OpenLayout(S(), 1));
        } else {
            Open("0.0");
        }
        const QByteArray oldCells = FileBytes().mid(Rom.Layout(1).Cells, 60);
        Chooser.Answers = {FreePlace()};
        F.Msg.Clear();
        Maps::ResizeMap(S(), 8, 6);
        ASSERT_EQ(M().MapWidth, 8);
        const RomOffset footer = FreePlace() + 8 + 8 * 6 * 2;
        EXPECT_EQ(M().StoredHeader.Footer, footer);
        EXPECT_EQ(FileLong(Rom.FooterTable), ToRomPointer(footer));
        EXPECT_EQ(FileLong(Rom.Map(0, 0).Header), ToRomPointer(footer));
        EXPECT_EQ(FileLong(Rom.Map(0, 2).Header), ToRomPointer(footer));
        EXPECT_EQ(FileLong(Rom.Map(0, 1).Header), ToRomPointer(Rom.Layout(2).Footer));
        const QByteArray nowOld = FileBytes().mid(Rom.Layout(1).Cells, 60);
        if (c.OtherEntryShares)
            EXPECT_EQ(nowOld, oldCells);
        else
            EXPECT_EQ(nowOld, QByteArray(60, char(0xFF)));
        EXPECT_EQ(Infos(), QStringList{QString("Diese Maps benutzen dasselbe Layout und ändern sich mit: ") +
                                       (c.AsLayout ? "0.0, 0.2" : "0.2")});
        // The map that shares it has the new size, its cells kept.
        Open("0.2");
        EXPECT_EQ(M().MapWidth, 8);
        EXPECT_EQ(M().MapHeight, 6);
        EXPECT_EQ(M().Cell(8 + 1), MapCell::Pack(7, 7));
    }
}

TEST_F(LayoutEditTest, TheTilesetsOfALayoutChangeAndChangeBack) {
    Load(LayoutsRom(GameFamily::E).Build());
    ASSERT_TRUE(Maps::OpenLayout(S(), 3));
    const RomOffset footer = Rom.Layout(3).Footer;
    Maps::ChangeTilesets(S(), 0, 2);
    EXPECT_EQ(FileLong(footer + 0x14), ToRomPointer(Rom.Tilesets[2].Header));
    EXPECT_EQ(M().SecondaryTilesetNumber, 2);
    ASSERT_EQ(S().History.Stack().count(), 1);
    S().History.Stack().undo();
    EXPECT_EQ(FileLong(footer + 0x14), ToRomPointer(Rom.Tilesets[1].Header));
    EXPECT_EQ(M().SecondaryTilesetNumber, 1);
    EXPECT_EQ(M().LayoutNumber, 3);
}

} // namespace
