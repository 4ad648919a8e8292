#include "maps/MapCell.h"
#include "maps/MapLayout.h"
#include "maps/MapLoading.h"
#include "maps/MapResave.h"
#include "maps/MapsFixture.h"
#include "maps/TilesetNumbers.h"

#include <QFile>

namespace {

// Offsets such as Rom.Map(0, 0).Footer are those of the ROM as built. After a move they still
// point to the old place, which the tests use to check what became of it.
class MapSaveTest : public MapsTest {
protected:
    LoadedMap& M() { return S().LoadedMap; }
    // A multiple of 4 at least 0x100 bytes behind the start of the free space: 0x1001 gives
    // 0x1104.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }
    QByteArray At(RomOffset offset, int count) const { return FileBytes().mid(offset, count); }
    // The four bytes of a value as the ROM stores them, low byte first.
    static QByteArray Word(uint32_t v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    }
    // Cells whose value tells where they are: block y * width + x, permission (x + y) % 64.
    static MapPlan Numbered(int width, int height) {
        MapPlan m;
        m.Width = width;
        m.Height = height;
        // Block numbers wrap at 1024 and permissions at 64, the limits of a cell. In a 100 by 100
        // map the last cell, 9999, gets block 783 and permission 6.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                m.Cells.push_back(MapCell::Pack((y * width + x) & 0x3FF, (x + y) % 64));
        return m;
    }
};

TEST_F(MapSaveTest, TheSizeRuleGivesTheLargestHeight) {
    Load(BanksOf(GameFamily::E, {1}).Build());
    struct Case {
        int Width, Height;
        bool Ok;
        const char* Error;
    };
    // The limits fit 10240 / (width + 15), rounded down, less 14. Width 20 gives 10240 / 35 = 292
    // and so 278; width 70000 gives 0 and so -14. A width or height of 0 or less is refused
    // without a message.
    const Case cases[] = {
        {1, 626, true, ""},
        {1, 627, false, "Die Maximale MapHöhe bei einer MapBreite von 1 ist: 626"},
        {20, 278, true, ""},
        {20, 279, false, "Die Maximale MapHöhe bei einer MapBreite von 20 ist: 278"},
        {100, 75, true, ""},
        {100, 76, false, "Die Maximale MapHöhe bei einer MapBreite von 100 ist: 75"},
        {95, 79, true, ""},
        {0, 5, false, ""},
        {5, 0, false, ""},
        {-3, 4, false, ""},
        {70000, 70000, false, "Die Maximale MapHöhe bei einer MapBreite von 70000 ist: -14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        F.Msg.Clear();
        EXPECT_EQ(Maps::CheckMapSize(S(), c.Width, c.Height, nullptr), c.Ok) << c.Height;
        EXPECT_EQ(Errors(), QString(c.Error).isEmpty() ? QStringList{} : QStringList{c.Error});
    }
    EXPECT_EQ(Maps::MaxMapHeight(20), 278);
}

TEST_F(MapSaveTest, SavingTheHeaderKeepsTheFooterTableEntryEqual) {
    Load(BanksOf(GameFamily::E, {6}).Build());
    // The index tests below depend on a table of exactly 6 entries.
    ASSERT_EQ(S().FooterCount, 6);
    Open("0.0");
    const RomOffset table = Rom.FooterTable;
    const RomOffset footer = Rom.Map(0, 0).Footer;
    const RomOffset header = Rom.Map(0, 0).Header;

    M().EditedHeader.FooterIndex = 5;
    M().EditedHeader.Weather = 3;
    Maps::SaveHeader(S(), false, false);
    // Footer indexes count from 1, so index 5 is the entry at 4 * (5 - 1) = 16.
    EXPECT_EQ(FileLong(table + 16), ToRomPointer(footer));
    EXPECT_EQ(FileLong(header + 0x12) & 0xFFFF, 5u);
    EXPECT_EQ(uint8_t(FileBytes()[header + 0x16]), 3);
    // The stored copy must follow the write, since the next save compares the edited header with
    // it.
    EXPECT_EQ(M().StoredHeader.Weather, 3);
    EXPECT_FALSE(S().HeaderChanged);

    // Index 0: the table is not touched; an index behind the measured table
    // would write over whatever follows it, and does not either.
    for (int index : {0, 7, 0xFFFF}) {
        SCOPED_TRACE(index);
        const QByteArray before = FileBytes();
        M().EditedHeader.FooterIndex = uint16_t(index);
        Maps::SaveHeader(S(), false, false);
        QByteArray expected = before;
        // The header itself does take the index, low byte first; only the table is left alone.
        expected.replace(header + 0x12, 2, QByteArray(1, char(index)) + QByteArray(1, char(index >> 8)));
        EXPECT_EQ(FileBytes(), expected);
    }
}

TEST_F(MapSaveTest, AnUneditedHeaderIsWrittenBackAsItWasRead) {
    BuiltRom rom = BanksOf(GameFamily::E, {2}).Build();
    // Fields that a ROM edited elsewhere may hold: a connection word with
    // other high bits, a map-script word that is no pointer at all.
    rom.PutU32(rom.Map(0, 1).Header + 0x0C, 0x09001234);
    // Both odd words are in place before the load, so the open and the save each have a chance to
    // damage them.
    rom.PutU32(rom.Map(0, 1).Header + 0x08, 0x00000010);
    // A footer table entry that does not follow the header.
    const RomOffset entry = rom.FooterTable + 4 * (rom.Map(0, 1).FooterIndex - 1);
    // Map 0.1's entry now names the footer of map 0.0. A save that refreshed the entry every time
    // would overwrite this.
    rom.PutPointer(entry, rom.Map(0, 0).Footer);
    Load(rom);
    const QByteArray before = FileBytes();
    Open("0.1");
    Maps::SaveHeader(S(), false, false);
    EXPECT_EQ(FileBytes(), before);
    // Once the header's layout is edited, the entry follows it again.
    const RomOffset other = Rom.Map(0, 0).Footer + 0x40;
    M().EditedHeader.Footer = other;
    Maps::SaveHeader(S(), false, false);
    EXPECT_EQ(FileLong(entry), ToRomPointer(other));
    EXPECT_EQ(FileLong(Rom.Map(0, 1).Header), ToRomPointer(other));
}

TEST_F(MapSaveTest, SetHeaderPointerWritesOneField) {
    Load(BanksOf(GameFamily::E, {3}).Build());
    Open("0.1");
    const RomOffset header = Rom.Map(0, 1).Header;
    // The second argument counts the pointer fields of the header, so field 3 lies at byte 12.
    // Offset 0 is written as four zero bytes.
    Maps::SetHeaderPointer(S(), 3, 0);
    EXPECT_EQ(At(header + 12, 4), QByteArray(4, '\0'));
    EXPECT_EQ(M().StoredHeader.Connections, 0);
    // Edited and stored copy both change; otherwise the next save would take the field for an
    // edit.
    EXPECT_EQ(M().EditedHeader.Connections, 0);

    Maps::SetHeaderPointer(S(), 1, 0x123450);
    EXPECT_EQ(FileLong(header + 4), 0x08123450u);
    // The open map's events offset follows the pointer at once, without a reload.
    EXPECT_EQ(M().EventsOffset, 0x123450);

    const RomOffset footer = Rom.Map(0, 2).Footer;
    Maps::SetHeaderPointer(S(), 0, footer);
    EXPECT_EQ(FileLong(header), ToRomPointer(footer));
    // Field 0 is the footer pointer, which the footer table holds too, so both places must change
    // together.
    EXPECT_EQ(FileLong(Rom.FooterTable + 4 * (Rom.Map(0, 1).FooterIndex - 1)), ToRomPointer(footer));
    // A later save of the header keeps what was set.
    Maps::SaveHeader(S(), false, false);
    EXPECT_EQ(FileLong(header), ToRomPointer(footer));
    EXPECT_EQ(At(header + 12, 4), QByteArray(4, '\0'));
}

TEST_F(MapSaveTest, EditedCellsAndBorderAreWrittenInPlace) {
    Load(BanksOf(GameFamily::E, {1}).Build());
    Open("0.0");
    const QByteArray before = FileBytes();
    const RomOffset cells = Rom.Map(0, 0).Cells;
    const RomOffset border = Rom.Map(0, 0).Border;
    // Cell 9 starts at byte 18, since a cell has 2 bytes; border cell 3 starts at byte 6 in the
    // same way.
    M().SetCell(9, MapCell::Pack(0x123, 13));
    M().BorderCells[3] = 0x0405;
    // Set by hand, because the test writes into the cell store directly and not through the
    // editor.
    S().MapChanged = true;
    ASSERT_TRUE(Maps::SaveCells(S()));
    EXPECT_FALSE(S().MapChanged);
    QByteArray expected = before;
    const uint16_t cell = MapCell::Pack(0x123, 13);
    expected[cells + 18] = char(cell);
    expected[cells + 19] = char(cell >> 8);
    expected[border + 6] = 0x05;
    expected[border + 7] = 0x04;
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(MapSaveTest, ResizingPutsBorderCellsAndFooterIntoOneNewBlock) {
    RomBuilder b = BanksOf(GameFamily::E, {0});
    // Numbered cells tell their old place, so a row copied with the wrong width shows at once.
    b.AddMap(0, Numbered(20, 20));
    b.AddMap(0);
    Load(b.Build());
    Open("0.0");
    const BuiltMap old = Rom.Map(0, 0);
    const QByteArray oldFooter = At(old.Footer, 24);
    const QByteArray oldBorder = At(old.Border, 8);
    const RomOffset o = FreePlace();
    // Queued before the call, since ResizeMap asks for the place while it runs.
    Chooser.Answers.push_back(o);

    Maps::ResizeMap(S(), 25, 15);
    // One request for everything: 8 bytes of border, 25 * 15 * 2 = 750 of cells and 24 of footer.
    ASSERT_EQ(Chooser.Requests, std::vector<int32_t>{8 + 750 + 24});
    EXPECT_EQ(Chooser.Captions, QStringList{"MapDaten"});
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();

    EXPECT_EQ(At(o, 8), oldBorder);
    const QByteArray cells = At(o + 8, 750);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 25; ++x) {
            const uint16_t v =
                uint16_t(uint8_t(cells[2 * (y * 25 + x)]) | (uint8_t(cells[2 * (y * 25 + x) + 1]) << 8));
            // Columns 20 to 24 are new and hold 0; the old rows 15 to 19 are dropped. The block
            // needs no mask here, as y * 20 + x stays below 300.
            const uint16_t want = x < 20 ? MapCell::Pack(y * 20 + x, (x + y) % 64) : 0;
            ASSERT_EQ(v, want) << x << "," << y;
        }
    // The footer comes last, behind 8 + 750 bytes.
    const RomOffset footer = o + 758;
    QByteArray expectedFooter = oldFooter;
    // Width, height, border and map data are new. The bytes from 16 on, which hold the tilesets,
    // are copied from the old footer.
    expectedFooter.replace(0, 16, Word(25) + Word(15) + Word(ToRomPointer(o)) + Word(ToRomPointer(o + 8)));
    EXPECT_EQ(At(footer, 24), expectedFooter);
    EXPECT_EQ(FileLong(old.Header), ToRomPointer(footer));
    EXPECT_EQ(FileLong(Rom.FooterTable + 4 * (old.FooterIndex - 1)), ToRomPointer(footer));
    // Only the old cells are given up.
    EXPECT_EQ(At(old.Cells, 800), QByteArray(800, char(0xFF)));
    EXPECT_EQ(At(old.Footer, 24), oldFooter);
    EXPECT_EQ(At(old.Border, 8), oldBorder);
    // The map is open again at its new size.
    EXPECT_EQ(M().MapWidth, 25);
    EXPECT_EQ(M().MapHeight, 15);
    EXPECT_EQ(M().StoredHeader.Footer, footer);
    EXPECT_EQ(M().StoredFooter.MapData, o + 8);
    // Cell 24 is the end of the first row, a new column. Cell 25 starts the second row and holds
    // what was at x 0, y 1 before: block 20, permission 1.
    EXPECT_EQ(M().Cell(24), 0);
    EXPECT_EQ(M().Cell(25), MapCell::Pack(20, 1));
    EXPECT_FALSE(S().MapChanged);
    EXPECT_FALSE(S().FooterChanged);
}

TEST_F(MapSaveTest, ACancelledOrRefusedResizeWritesNothing) {
    RomBuilder b = BanksOf(GameFamily::E, {0});
    b.AddMap(0, Numbered(20, 20));
    Load(b.Build());
    Open("0.0");
    const QByteArray before = FileBytes();
    Maps::ResizeMap(S(), 25, 15); // the dialog is closed without a choice
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Grösse ändern abgebrochen!"});
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(M().MapWidth, 20);

    F.Msg.Clear();
    Maps::ResizeMap(S(), 20, 279);
    EXPECT_EQ(Errors(), QStringList{"Die Maximale MapHöhe bei einer MapBreite von 20 ist: 278"});
    // Still the one request from the cancelled try: the size is checked before a place is asked
    // for.
    EXPECT_EQ(Chooser.Requests.size(), 1u);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(MapSaveTest, TheFooterBreaksTheSizeRuleOnlyInTheProfessionalView) {
    Load(BanksOf(GameFamily::E, {1}).Build());
    Open("0.0");
    const RomOffset footer = Rom.Map(0, 0).Footer;
    const QByteArray before = FileBytes();
    // 200 by 60 breaks the rule, since width 200 allows a height of 33.
    M().EditedFooter.Width = 200;
    M().EditedFooter.Height = 60;
    Maps::SaveFooter(S(), false, false);
    EXPECT_EQ(Errors(), QStringList{"Die Maximale MapHöhe bei einer MapBreite von 200 ist: 33"});
    EXPECT_EQ(FileBytes(), before);

    S().Profile.WriteSetting("ProfiHeaderAnsicht", true);
    F.Msg.Clear();
    // A width of 501 is refused in the professional view too, so the setting does not lift every
    // limit.
    M().EditedFooter.Width = 501;
    Maps::SaveFooter(S(), false, false);
    EXPECT_EQ(FileBytes(), before);

    F.Msg.Clear();
    M().EditedFooter.Width = 200;
    Maps::SaveFooter(S(), false, false);
    // The message of the rule still comes first, and a second one says that it was ignored; only
    // then is the footer written.
    EXPECT_EQ(F.Msg.Texts(),
              (QStringList{"Die Maximale MapHöhe bei einer MapBreite von 200 ist: 33",
                           "Vorherriger Error wurde ignoriert, weil die Profi Ansicht eingeschalten ist."}));
    EXPECT_EQ(FileLong(footer), 200u);
    EXPECT_EQ(FileLong(footer + 4), 60u);
    EXPECT_EQ(M().StoredFooter.Width, 200u);
}

TEST_F(MapSaveTest, NewTilesetsAreWrittenByNumber) {
    Load(BanksOf(GameFamily::E, {1}).Build());
    Open("0.0");
    // Opening the map has loaded tilesets already, so the record is emptied to count only what
    // ChangeTilesets causes.
    TilesetLoads.clear();
    const RomOffset footer = Rom.Map(0, 0).Footer;
    const RomOffset t = Rom.TilesetTable;
    Maps::ChangeTilesets(S(), 0, 3);
    EXPECT_EQ(FileLong(footer + 0x10), ToRomPointer(t));
    // A tileset entry has 24 bytes, so number 3 lies at 72.
    EXPECT_EQ(FileLong(footer + 0x14), ToRomPointer(t + 72));
    ASSERT_EQ(TilesetLoads.size(), 1u);
    EXPECT_EQ(TilesetLoads[0].second, t + 72);
    EXPECT_EQ(M().SecondaryTilesetNumber, 3);
    // Emerald's two extra words before tileset 58.
    Maps::ChangeTilesets(S(), 0, 58);
    EXPECT_EQ(FileLong(footer + 0x14), ToRomPointer(t + 24 * 58 + 8));
    // The way back must take off the same 8 bytes, or a number read from the footer would not
    // match the one written.
    EXPECT_EQ(TilesetNumbers::NumberOf(t, t + 24 * 58 + 8), 58);
}

TEST_F(MapSaveTest, FireRedBordersHaveTheirOwnSize) {
    RomBuilder b = BanksOf(GameFamily::FRLG, {0});
    MapPlan m;
    m.BorderWidth = 3;
    m.BorderHeight = 3;
    for (int i = 0; i < 9; ++i)
        m.Border.push_back(uint16_t(0x0400 + i));
    b.AddMap(0, m);
    MapPlan big;
    big.BorderWidth = 6;
    big.BorderHeight = 5;
    big.Border.assign(30, 0x0011);
    b.AddMap(0, big);
    Load(b.Build());

    Open("0.0");
    EXPECT_EQ(M().FooterSize, 28);
    // 3 * 3 blocks with 2 bytes each; the count comes from the footer's own border size.
    EXPECT_EQ(M().BorderBytes, 18);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(M().BorderCells[size_t(i)], 0x0400 + i);

    // A border of more than 25 blocks becomes 2 x 2 while the map loads.
    const RomOffset footer = Rom.Map(0, 1).Footer;
    QByteArray expected = FileBytes();
    // The expected change covers just the two size bytes at 0x18 and 0x19 of the footer. The
    // border's 30 blocks stay in the file.
    expected[footer + 0x18] = 2;
    expected[footer + 0x19] = 2;
    Open("0.1");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_EQ(M().BorderBytes, 8);
    EXPECT_EQ(M().StoredFooter.BorderWidth, 2);
}

TEST_F(MapSaveTest, AGrowingFireRedBorderMovesShrinkingStaysInPlace) {
    RomBuilder b = BanksOf(GameFamily::FRLG, {1});
    Load(b.Build());
    Open("0.0");
    const RomOffset footer = Rom.Map(0, 0).Footer;
    const RomOffset oldBorder = Rom.Map(0, 0).Border;
    const QByteArray oldBorderBytes = At(oldBorder, 8);

    // Cancelled: nothing is written and the edit stays pending.
    M().EditedFooter.BorderWidth = 3;
    M().EditedFooter.BorderHeight = 3;
    for (int i = 0; i < 9; ++i)
        M().BorderCells[size_t(i)] = uint16_t(0x0800 + i);
    S().MapChanged = true;
    const QByteArray before = FileBytes();
    // The border is part of what SaveCells writes, so the move is asked for here and nothing at
    // all is written when it is cancelled.
    EXPECT_FALSE(Maps::SaveCells(S()));
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Rand vergrössern Abgebrochen!"});
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(S().MapChanged);

    const RomOffset o = FreePlace();
    Chooser.Answers.push_back(o);
    // SaveFooter takes care of the same pending border, so the new blocks, the pointer and the
    // size bytes reach the file in one save.
    Maps::SaveFooter(S(), false, false);
    EXPECT_EQ(Chooser.Requests.back(), 18);
    EXPECT_EQ(Chooser.Captions.back(), "Rand umpointen");
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(FileLong(o + 2 * i) & 0xFFFF, 0x0800u + i);
    EXPECT_EQ(FileLong(footer + 8), ToRomPointer(o));
    EXPECT_EQ(uint8_t(FileBytes()[footer + 0x18]), 3);
    EXPECT_EQ(uint8_t(FileBytes()[footer + 0x19]), 3);
    EXPECT_EQ(At(oldBorder, 8), oldBorderBytes); // the old border stays where it was

    // Now the stored border is 3 x 3: saving again, or a smaller border, asks for nothing.
    const size_t requests = Chooser.Requests.size();
    // A 2 by 2 border needs 8 of the 18 bytes now stored, so it is written at the same offset and
    // the pointer is kept.
    M().EditedFooter.BorderWidth = 2;
    M().EditedFooter.BorderHeight = 2;
    M().BorderCells[0] = 0x0999;
    Maps::SaveFooter(S(), false, false);
    EXPECT_EQ(Chooser.Requests.size(), requests);
    EXPECT_EQ(FileLong(o) & 0xFFFF, 0x0999u);
    EXPECT_EQ(FileLong(footer + 8), ToRomPointer(o));
}

// A map larger than the 8000 cells the store was planned for is held,
// shown and saved whole; nothing behind it is touched.
TEST_F(MapSaveTest, AMapLargerThanTheCellStoreIsHeldWhole) {
    RomBuilder b = BanksOf(GameFamily::E, {0});
    // 100 by 100 is beyond the size rule, which allows a height of 75 here. Such a map can still
    // be opened and its cells saved.
    b.AddMap(0, Numbered(100, 100));
    Load(b.Build());
    const QByteArray before = FileBytes();
    Open("0.0");
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    EXPECT_TRUE(M().CellsRead);
    EXPECT_EQ(M().CellCount(), 10000);
    // The last cell is the one lost first if the store were cut off.
    EXPECT_EQ(M().Cell(9999), MapCell::Pack(9999 & 0x3FF, (99 + 99) % 64));

    S().MapChanged = true;
    ASSERT_TRUE(Maps::SaveCells(S()));
    // All 10000 cells are written although none was edited, so the file must come out equal.
    EXPECT_EQ(FileBytes(), before);

    M().SetCell(9999, 0x1234);
    ASSERT_TRUE(Maps::SaveCells(S()));
    QByteArray expected = before;
    const RomOffset cells = Rom.Map(0, 0).Cells;
    // Cell 9999 starts at byte 19998 and its low byte comes first.
    expected[cells + 19998] = 0x34;
    expected[cells + 19999] = 0x12;
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(MapSaveTest, CellsThatRunPastTheFileAreNeitherHeldNorWritten) {
    BuiltRom rom = BanksOf(GameFamily::E, {1}).Build();
    // Both sizes fit 16 bits, so the footer itself passes as valid; it is the cell data, more than
    // 8 GB, that runs past the end of the file.
    rom.PutU32(rom.Map(0, 0).Footer, 0xFFFF);
    rom.PutU32(rom.Map(0, 0).Footer + 4, 0xFFFF);
    Load(rom);
    const QByteArray before = FileBytes();
    Open("0.0");
    EXPECT_EQ(Errors(), QStringList{"TolbrekError(2): Cannot read bytes behind end of file! Please contakt " +
                                    TRom::Contact()});
    EXPECT_FALSE(M().CellsRead);
    // The store is never empty: with nothing read it holds a single cell, and CellsRead tells that
    // it is not from the ROM.
    EXPECT_EQ(M().CellCount(), 1);
    // The resave still succeeds, but must leave out the cells, or it would write the single cell
    // over the map data.
    ASSERT_TRUE(MapResave::ResaveMap(S(), 0, 0));
    EXPECT_EQ(FileBytes(), before);
}

// A FireRed border too large for the editor on a map whose footer cannot
// be written back (it breaks the size rule): the map is held with a 2 x 2
// border instead of trying the write again and again.
TEST_F(MapSaveTest, ABorderThatCannotBeWrittenBackIsHeldAsTwoByTwo) {
    RomBuilder b = BanksOf(GameFamily::FRLG, {0});
    MapPlan m;
    // 200 by 60 breaks the size rule, and a 6 by 5 border has 30 blocks where 25 are allowed, so
    // loading wants to shrink it and write the footer.
    m.Width = 200;
    m.Height = 60;
    m.BorderWidth = 6;
    m.BorderHeight = 5;
    b.AddMap(0, m);
    Load(b.Build());
    const QByteArray before = FileBytes();
    Open("0.0");
    // Exactly one message: the write was tried once and not again.
    EXPECT_EQ(Errors(), QStringList{"Die Maximale MapHöhe bei einer MapBreite von 200 ist: 33"});
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(M().BorderBytes, 8);
    // The smaller border lives in the edited footer only, while the file keeps 6 by 5.
    EXPECT_EQ(M().EditedFooter.BorderWidth, 2);
    EXPECT_TRUE(M().CellsRead);
    EXPECT_EQ(M().CellCount(), 12000);
}

TEST_F(MapSaveTest, ResavingEveryMapOfAnUneditedRomChangesNoByte) {
    struct Case {
        const char* What;
        BuiltRom Rom;
    };
    RomBuilder frlg = Builder(GameFamily::FRLG);
    frlg.Map(0, 0).BorderWidth = 3;
    frlg.Map(0, 0).BorderHeight = 3;
    frlg.SetReservedFooterSlots(3).SetReservedMapSlots(1, 2);
    std::vector<Case> cases;
    cases.push_back({"RS", Builder(GameFamily::RS).Build()});
    cases.push_back({"E", Builder(GameFamily::E).SetReservedBankSlots(2).Build()});
    cases.push_back({"FRLG", frlg.Build()});
    cases.push_back({"sample", RomBuilder::SampleRom().Build()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        F.Reset();
        Load(c.Rom);
        const QByteArray before = FileBytes();
        const MapResave::ResaveResult r = MapResave::ResaveAllMaps(S());
        EXPECT_EQ(r.Saved, int(c.Rom.Maps.size()));
        EXPECT_EQ(r.Unreadable, 0);
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
        EXPECT_TRUE(FileBytes() == before) << "an unedited resave changes no byte";
    }
}

TEST_F(MapSaveTest, TheSavePromptCallsTheMapWriters) {
    Load(BanksOf(GameFamily::E, {1}).Build());
    Open("0.0");
    M().EditedHeader.Weather = 5;
    M().EditedFooter.Width = 9;
    M().SetCell(0, 0x0007);
    // All three flags are set by hand, so the one prompt has to call all three writers.
    S().HeaderChanged = S().FooterChanged = S().MapChanged = true;
    // The answer is queued before Open, which asks about the pending edits before it loads.
    F.Msg.Queue(Messages::Answer::Yes);
    Open("0.0");
    EXPECT_FALSE(S().HeaderChanged || S().FooterChanged || S().MapChanged);
    EXPECT_EQ(M().StoredHeader.Weather, 5);
    // The map is read again after the save, so a width of 9 shows that the footer was written
    // before the load and not after it.
    EXPECT_EQ(M().MapWidth, 9);
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Cells) & 0xFFFF, 7u);
}

} // namespace
