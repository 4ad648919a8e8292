// Blocks that maps still use are not taken away without asking: a smaller
// count or a block file with fewer blocks names every map that uses one of
// the blocks that go, and nothing is written when the answer is no (or, on
// the command line, where nobody can answer).

#include "cli/CliTestSupport.h"
#include "maps/MapCell.h"
#include "tiles/BlockCountChange.h"
#include "tiles/BlockFile.h"
#include "tiles/BlockUsers.h"
#include "tiles/TilesFixture.h"

namespace {

constexpr int Town = 512; // the first secondary block of RS and E
constexpr uint16_t Grass = MapCell::Pack(1, 0x0C);

// Emerald with a town tileset (1) of 40 blocks of its own, and three more
// maps that use it: 0.2 with three cells of block 30 and a border cell of
// block 35, 1.1 with two cells of block 20, and 1.2 on 0.2's layout.
BuiltRom TownMaps() {
    RomBuilder b(GameFamily::E);
    b.SetTileset(1, {.BlockCount = 40});
    MapPlan square;
    square.Cells.assign(64, Grass);
    for (int i : {3, 17, 40})
        square.Cells[size_t(i)] = MapCell::Pack(Town + 30, 0);
    square.Border = {Grass, Grass, MapCell::Pack(Town + 35, 1), Grass};
    b.AddMap(0, square);
    MapPlan hall;
    hall.Cells.assign(64, Grass);
    hall.Cells[0] = hall.Cells[63] = MapCell::Pack(Town + 20, 0);
    b.AddMap(1, hall);
    MapPlan sharing;
    sharing.FooterIndex = 3; // 0.2's layout
    b.AddMap(1, sharing);
    return b.Build();
}

class DroppedBlocks : public TilesTest {
protected:
    void SetUp() override {
        Open(TownMaps());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(Built.Map(1, 2).Footer, Built.Map(0, 2).Footer);
        ASSERT_EQ(TilesetSide(S(), false).BlockCount(), 40);
    }
    QString Questions() {
        QStringList texts;
        for (const auto& e : F.Msg.Log)
            if (e.Kind == "yesno")
                texts << e.Text;
        return texts.join("\n---\n");
    }
    QString Path(const QString& name) { return F.Dir.File(name); }
    // The secondary's blocks as a file, cut to count.
    void WriteBlockFile(const QString& path, int count) {
        BlockFile::Contents c = BlockFile::ReadFromRom(S(), TilesetSide(S(), false));
        c.Blocks.resize(size_t(count));
        c.Behaviours.resize(size_t(count));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(BlockFile::Encode(c));
    }
};

TEST_F(DroppedBlocks, FindsEveryMapThatUsesTheBlocksWithItsCells) {
    struct Case {
        int First, End;
        QString Expected; // "bank.map:cells" of every map named
    };
    const Case cases[] = {
        {Town + 25, Town + 40, "0.2:4 1.2:4"},
        {Town + 20, Town + 31, "0.2:3 1.1:2 1.2:3"},
        {Town + 36, Town + 40, ""},
    };
    for (const Case& c : cases) {
        QStringList found;
        for (const BlockUsers::MapUse& u :
             BlockUsers::MapsUsing(S(), Pair().SecondaryHeaderOffset, false, c.First, c.End))
            found << QString("%1.%2:%3").arg(u.Bank).arg(u.Map).arg(u.Cells);
        EXPECT_EQ(found.join(' '), c.Expected) << c.First << "-" << c.End;
    }
    // The general primary's grass is on every map but the house (1.0), and
    // on none through the town tileset's header as a primary.
    EXPECT_EQ(BlockUsers::MapsUsing(S(), Pair().PrimaryHeaderOffset, true, 1, 2).size(), 5u);
    EXPECT_TRUE(BlockUsers::MapsUsing(S(), Pair().SecondaryHeaderOffset, true, 1, 2).empty());
}

TEST_F(DroppedBlocks, ASmallerCountAsksNamingTheMapsAndNeinWritesNothing) {
    const QByteArray before = FileBytes();
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(BlockCountChange::Apply(S(), 25));
    const QString question = Questions();
    EXPECT_TRUE(question.contains("\n0.2 ") && question.contains(": 4\n1.2 ")) << question.toStdString();
    EXPECT_FALSE(question.contains("1.1") || question.contains("0.0")) << question.toStdString();
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(S().RomIniFile.ReadInteger("AnzBlöcke", "1", -1), -1);
    EXPECT_EQ(TilesetSide(S(), false).BlockCount(), 40);

    F.Msg.Clear();
    F.Msg.Queue(Messages::Answer::Yes);
    ASSERT_TRUE(BlockCountChange::Apply(S(), 25));
    EXPECT_EQ(TilesetSide(S(), false).BlockCount(), 25);

    // Blocks no map uses go without a question.
    F.Msg.Clear();
    ASSERT_TRUE(BlockCountChange::Apply(S(), 22));
    EXPECT_TRUE(Questions().isEmpty()) << Questions().toStdString();
}

TEST_F(DroppedBlocks, TheOpenMapCountsWithTheCellsNotYetSaved) {
    // Map 0.0 is open; one of its cells is painted with block 39 and not saved.
    S().LoadedMap.SetCell(5, MapCell::Pack(Town + 39, 0));
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(BlockCountChange::Apply(S(), 39));
    EXPECT_TRUE(Questions().contains("\n0.0 ") && Questions().contains(": 1\n")) << Questions().toStdString();
}

TEST_F(DroppedBlocks, ABlockFileWithFewerBlocksAsksInTheEditorAndIsRefusedOnTheCommandLine) {
    const QByteArray before = FileBytes();
    WriteBlockFile(Path("few.bvd"), 25);
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("few.bvd")));
    EXPECT_TRUE(Questions().contains("\n0.2 ")) << F.Msg.Texts().join("|").toStdString();
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(FileBytes(), before);

    // The command line cannot ask: it says which maps and writes nothing.
    const QString rom = Path("cli.gba");
    ASSERT_TRUE(Built.WriteFile(rom));
    const CliRun run = CliRun::Run({"blocks", rom, "0.0", "secondary", Path("few.bvd"), "--import"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("Nichts geschrieben") && run.Err.contains("\n0.2 ") &&
                run.Err.contains("\n1.2 "))
        << run.Err.toStdString();
    QFile file(rom);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Built.Image);

    // Without maps on the blocks that go, the file goes in.
    WriteBlockFile(Path("most.bvd"), 36);
    Chooser.Answers = {FreePlace()};
    F.Msg.Clear();
    ASSERT_TRUE(BlockFile::LoadBlocksFromFile(S(), TilesetSide(S(), false), Path("most.bvd")));
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(TilesetSide(S(), false).BlockCount(), 36);
}

} // namespace
