// Where a block is used over all maps and replacing it: which maps a
// primary and a secondary block are found in, the open map counted as the
// editor holds it, and a replacement that writes only the cells it changes.

#include "mapedit/MapEditFixture.h"

#include "mapedit/MapEdits.h"
#include "maps/MapListBuilder.h"
#include "maps/StoredLayout.h"
#include "selection/BlockUsage.h"
#include "undo/StepNames.h"

#include <QFile>

namespace {

using BlockUsage::Use;

// Bank 0: 0.0 (tilesets 0 / 1), 0.1 (0 / 2), 0.2 (the building primary / 1),
// 0.3 sharing the layout of 0.0; bank 1: 1.0 (0 / 1).
class BlockUsageTest : public MapEditTest {
protected:
    static constexpr int Secondary = 0x200; // first block of a secondary (Emerald)

    void SetUp() override {
        RomBuilder b(GameFamily::E);
        b.ClearBanks();
        b.AddBank();
        b.AddBank();
        b.AddMap(0, Plan(0, 1, {5, 5, 5, Secondary + 1, Secondary + 1, 7}));
        b.AddMap(0, Plan(0, 2, {5, 7, Secondary + 1, Secondary + 1, Secondary + 1, Secondary + 1}));
        b.AddMap(0, Plan(RomBuilder::BuildingTileset(GameFamily::E), 1, {5, 5, 7, 7, 7, 7}));
        MapPlan shared = Plan(0, 1, {});
        shared.FooterIndex = 1;
        b.AddMap(0, shared);
        b.AddMap(1, Plan(0, 1, {7, 7, 7, 7, 7, 5}));
        Built = b.Build();
        ASSERT_TRUE(F.LoadRom(Built));
        MapListBuilder::BuildMapList(S());
        F.Msg.Clear();
    }
    // A 3 x 2 map; cell i holds block blocks[i] with permission i + 1.
    static MapPlan Plan(int primary, int secondary, const std::vector<int>& blocks) {
        MapPlan p;
        p.Width = 3;
        p.Height = 2;
        p.PrimaryTileset = primary;
        p.SecondaryTileset = secondary;
        for (size_t i = 0; i < blocks.size(); ++i)
            p.Cells.push_back(MapCell::Pack(blocks[i], int(i) + 1));
        return p;
    }
    void Open(const QString& ref) {
        S().CurrentMapRef = ref;
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_EQ(S().CurrentMapRef, ref);
        S().MapChanged = false;
    }
    static std::vector<std::pair<QString, int>> Listed(const std::vector<Use>& uses) {
        std::vector<std::pair<QString, int>> out;
        for (const Use& use : uses)
            out.emplace_back(use.Ref(), use.Cells);
        return out;
    }
    std::vector<uint16_t> StoredCells(int bank, int map) {
        StoredLayout layout;
        EXPECT_TRUE(StoredLayout::Read(S(), bank, map, layout));
        return layout.ReadCells(S());
    }
    QByteArray FileBytes() {
        QFile f(S().Rom.FileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    using Found = std::vector<std::pair<QString, int>>;
};

TEST_F(BlockUsageTest, APrimaryBlockIsFoundInTheMapsOfItsPrimaryAndASecondaryInThoseOfItsSecondary) {
    struct Case {
        int Tileset, Block;
        Found Expected;
    };
    const int building = RomBuilder::BuildingTileset(GameFamily::E);
    const Case cases[] = {
        {0, 5, {{"0.0", 3}, {"0.1", 1}, {"0.3", 3}, {"1.0", 1}}},
        {building, 5, {{"0.2", 2}}},
        {1, Secondary + 1, {{"0.0", 2}, {"0.3", 2}}},
        {2, Secondary + 1, {{"0.1", 4}}},
        {0, 9, {}},
        {1, 5, {}}, // block 5 belongs to the primaries: tileset 1 is no primary of any map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Tileset << " " << c.Block);
        EXPECT_EQ(Listed(BlockUsage::Find(S(), c.Tileset, c.Block)), c.Expected);
    }
}

TEST_F(BlockUsageTest, TheOpenMapCountsAsTheEditorHoldsIt) {
    Open("1.0");
    MapEdits::SetCellBlock(S(), 0, 0, 5);
    MapEdits::SetCellBlock(S(), 1, 0, 5);
    const std::vector<Use> uses = BlockUsage::Find(S(), 0, 5);
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[3].Ref(), "1.0");
    EXPECT_EQ(uses[3].Cells, 3);
    EXPECT_TRUE(uses[3].OpenMap);
    EXPECT_FALSE(uses[0].OpenMap);
}

TEST_F(BlockUsageTest, TheScopesReachTheOpenMapItsPairOrEveryMap) {
    Open("1.0");
    auto refs = [&](BlockUsage::Scope scope) {
        Found out;
        for (const Use& use : BlockUsage::Plan(S(), 0, 5, 8, std::nullopt, scope).Maps)
            out.emplace_back(use.Ref(), use.Cells);
        return out;
    };
    EXPECT_EQ(refs(BlockUsage::Scope::OpenMap), (Found{{"1.0", 1}}));
    EXPECT_EQ(refs(BlockUsage::Scope::OpenMapsPair), (Found{{"0.0", 3}, {"0.3", 3}, {"1.0", 1}}));
    EXPECT_EQ(refs(BlockUsage::Scope::AllMaps), (Found{{"0.0", 3}, {"0.1", 1}, {"0.3", 3}, {"1.0", 1}}));
    // A block replaced by itself changes nothing, unless the permission is set.
    EXPECT_TRUE(BlockUsage::Plan(S(), 0, 5, 5, std::nullopt, BlockUsage::Scope::AllMaps).Maps.empty());
    EXPECT_EQ(BlockUsage::Plan(S(), 0, 5, 5, 0x0C, BlockUsage::Scope::AllMaps).Maps.size(), 4u);
    EXPECT_FALSE(BlockUsage::Plan(S(), 0, 5, 8, std::nullopt, BlockUsage::Scope::OpenMap).WritesRom());
    EXPECT_TRUE(BlockUsage::Plan(S(), 0, 5, 8, std::nullopt, BlockUsage::Scope::OpenMapsPair).WritesRom());
}

// Every map of the primary: the ROM gets the new cells (a layout two maps
// share once), the permissions stay, nothing else of the file changes; the
// open map changes in the editor as one step after the history's end.
TEST_F(BlockUsageTest, ReplacingWritesTheOtherMapsAndChangesTheOpenOneAsAStep) {
    Open("1.0");
    MapEdits::SetCellBlock(S(), 0, 0, 6); // an edit that the write ends the undo of
    const QByteArray before = FileBytes();
    const BlockUsage::Replacement r =
        BlockUsage::Plan(S(), 0, 5, 8, std::nullopt, BlockUsage::Scope::AllMaps);
    EXPECT_EQ(r.CellCount(), 8);

    F.Msg.Queue(Messages::Answer::Yes);
    ASSERT_TRUE(BlockUsage::ApplyAsked(S(), r));
    ASSERT_EQ(F.Msg.Texts().size(), 1);
    EXPECT_EQ(F.Msg.Texts()[0],
              "3 Maps werden sofort ins ROM geschrieben. Was bis jetzt an der offenen Map geändert "
              "wurde, kann danach nicht mehr rückgängig gemacht werden. Fortfahren?");

    auto pack = [](const std::vector<int>& blocks) {
        std::vector<uint16_t> cells;
        for (size_t i = 0; i < blocks.size(); ++i)
            cells.push_back(MapCell::Pack(blocks[i], int(i) + 1));
        return cells;
    };
    EXPECT_EQ(StoredCells(0, 0), pack({8, 8, 8, Secondary + 1, Secondary + 1, 7}));
    EXPECT_EQ(StoredCells(0, 3), StoredCells(0, 0));
    EXPECT_EQ(StoredCells(0, 1), pack({8, 7, Secondary + 1, Secondary + 1, Secondary + 1, Secondary + 1}));
    EXPECT_EQ(StoredCells(0, 2), pack({5, 5, 7, 7, 7, 7})); // another primary
    // The open map is not written; it holds the replacement (and the edit before it).
    EXPECT_EQ(StoredCells(1, 0), pack({7, 7, 7, 7, 7, 5}));
    EXPECT_EQ(Blocks(), (std::vector<std::vector<int>>{{6, 7, 7}, {7, 7, 8}}));
    EXPECT_TRUE(S().MapChanged);
    EXPECT_TRUE(S().History.PastBarrier());
    ASSERT_EQ(S().History.Stack().count(), 1);
    EXPECT_TRUE(S().History.Stack().text(0).startsWith(StepNames::Replace(S()) + " (")) << S().History.Stack().text(0).toStdString();

    // Only the cells of 0.0 (shared with 0.3) and of 0.1 changed in the file.
    const QByteArray after = FileBytes();
    int differing = 0;
    for (int i = 0; i < before.size(); ++i)
        differing += before[i] != after[i] ? 1 : 0;
    EXPECT_EQ(differing, 4); // the low byte of each of the four cells (5 -> 8)
}

TEST_F(BlockUsageTest, SayingNoWritesNothing) {
    Open("1.0");
    const QByteArray before = FileBytes();
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(BlockUsage::ApplyAsked(
        S(), BlockUsage::Plan(S(), 0, 5, 8, std::nullopt, BlockUsage::Scope::AllMaps)));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(BlockAt(2, 1), 5);
    EXPECT_FALSE(S().History.PastBarrier());
}

TEST_F(BlockUsageTest, ReplacingInTheOpenMapAloneAsksNothingAndCanBeUndone) {
    Open("1.0");
    const QByteArray before = FileBytes();
    const BlockUsage::Replacement r = BlockUsage::Plan(S(), 0, 7, 9, 0x0C, BlockUsage::Scope::OpenMap);
    ASSERT_TRUE(BlockUsage::ApplyAsked(S(), r));
    EXPECT_TRUE(F.Msg.Texts().isEmpty());
    EXPECT_EQ(Blocks(), (std::vector<std::vector<int>>{{9, 9, 9}, {9, 9, 5}}));
    EXPECT_EQ(Permissions(), (std::vector<std::vector<int>>{{0x0C, 0x0C, 0x0C}, {0x0C, 0x0C, 6}}));
    EXPECT_EQ(FileBytes(), before);
    S().History.Stack().undo();
    EXPECT_EQ(Blocks(), (std::vector<std::vector<int>>{{7, 7, 7}, {7, 7, 5}}));
    EXPECT_EQ(Permissions(), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
}

} // namespace
