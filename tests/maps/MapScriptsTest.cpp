/*
 * Drives the map-script editor against built ROM images and checks the exact bytes it leaves in
 * the file. The usual path is to load an image, open map 0.0, change the loaded list through
 * MapScripts, call Save and compare the file, the header's list pointer at offset 8 and the sizes
 * asked of Chooser. A list entry is five bytes, a type and a little-endian pointer, and a zero in
 * the type position ends the list. Types 2 and 4 point to a table of records instead of straight
 * to a script. A save that needs a new place takes it from Chooser.Answers, so a test has to fill
 * that before it saves.
 */
#include "maps/MapScripts.h"
#include "maps/MapsFixture.h"

namespace {

class MapScriptsTest : public MapsTest {
protected:
    MapScriptList& List() { return S().LoadedMap.MapScripts; }
    // At least 0x100 bytes into the free space and rounded up to a multiple of 4: a start of
    // 0x1002 gives 0x1105, then 0x1104.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }
    QByteArray At(RomOffset offset, int count) const { return FileBytes().mid(offset, count); }
    // Bytes given back by a save are expected to read 0xFF.
    static QByteArray Free(int count) { return QByteArray(count, char(0xFF)); }

    // Bank 0: map 0 with the given list, map 1 with one type-3 entry.
    void LoadWith(const std::vector<MapScriptPlan>& scripts, GameFamily family = GameFamily::E) {
        RomBuilder b = BanksOf(family, {2});
        b.Map(0, 0).MapScripts = scripts;
        // Map 1 gets a list too, so that Reread has a second ordinary map to switch to.
        b.Map(0, 1).MapScripts = {{.Type = 3}};
        Load(b.Build());
    }
    bool Save() { return MapScripts::SaveMapScripts(S()); }
    // The list as the ROM holds it now, read back through the editor.
    MapScriptList Reread(const QString& ref = "0.0") {
        // Leaves the wanted map first, so that opening it is a real change of map and the result
        // comes from the saved bytes, not from the edited list.
        Open(ref == "0.0" ? "0.1" : "0.0");
        Open(ref);
        return List();
    }
};

TEST_F(MapScriptsTest, ListsOfNoneOneAndSeveralEntriesAreRead) {
    struct Case {
        std::vector<MapScriptPlan> Plan;
        std::vector<int> Types;
    };
    const Case cases[] = {
        {{}, {}},
        {{{.Type = 3}}, {3}},
        {{{.Type = 1}, {.Type = 2, .Flag = 0x4051, .Value = 7}, {.Type = 5}}, {1, 2, 5}},
    };
    for (const Case& c : cases) {
        LoadWith(c.Plan);
        Open("0.0");
        std::vector<int> types;
        for (const MapScriptItem& item : List().Items)
            types.push_back(item.Entry.Type);
        EXPECT_EQ(types, c.Types);
        EXPECT_EQ(List().LoadedFrom, Rom.Map(0, 0).MapScripts);
        EXPECT_FALSE(List().Damaged);
        EXPECT_FALSE(S().MapScriptsChanged);
    }
    // The record of the type-2 entry is read from where its pointer leads.
    const MapScriptItem& frame = List().Items[1];
    // The last case of the loop is still loaded here, so Items[1] is its type-2 entry.
    EXPECT_EQ(frame.Record.Flag, 0x4051);
    EXPECT_EQ(frame.Record.Value, 7);
    EXPECT_EQ(frame.OriginTable, ToRomOffset(frame.Entry.Pointer));
}

TEST_F(MapScriptsTest, AnEditOfTheSameSizeIsWrittenInPlace) {
    LoadWith({{.Type = 1}, {.Type = 3}, {.Type = 5}});
    Open("0.0");
    const RomOffset list = Rom.Map(0, 0).MapScripts;
    // The text is a hexadecimal file offset; the entry stores it as a ROM pointer, so $123456
    // becomes 0x08123456.
    MapScripts::SetEntryOffset(S(), 1, "$123456");
    ASSERT_TRUE(S().MapScriptsChanged);
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Chooser.Requests.empty());
    // Entry 1 starts at 1 * 5: type 03, then 0x08123456 with its lowest byte first.
    EXPECT_EQ(At(list + 5, 5), QByteArray::fromHex("0356341208"));
    // Three entries take 15 bytes, so the end mark stays at offset 15.
    EXPECT_EQ(uint8_t(FileBytes()[list + 15]), 0);
    EXPECT_FALSE(S().MapScriptsChanged);
    EXPECT_EQ(Reread().Items[1].Entry.Pointer, 0x08123456u);
}

TEST_F(MapScriptsTest, AListForAMapWithoutOneAsksForOneEntryAndTheEndAndFreesNothing) {
    LoadWith({});
    Open("0.0");
    const QByteArray before = FileBytes();
    Chooser.Answers = {FreePlace()};
    ASSERT_EQ(MapScripts::AddEntry(S()), 0);
    MapScripts::SetType(S(), 0, 3);
    MapScripts::SetEntryOffset(S(), 0, "$200000");
    EXPECT_TRUE(Save());
    // One entry of 5 bytes plus the end mark.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{6});
    EXPECT_EQ(At(FreePlace(), 6), QByteArray::fromHex("030000200800"));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 8), ToRomPointer(FreePlace()));
    // Nothing else changed: no old place was freed.
    QByteArray after = FileBytes();
    // Puts the old bytes back over the two ranges the save may touch, the new list and the
    // header's pointer; any other write would still show as a difference.
    after.replace(FreePlace(), 6, before.mid(FreePlace(), 6));
    after.replace(Rom.Map(0, 0).Header + 8, 4, before.mid(Rom.Map(0, 0).Header + 8, 4));
    EXPECT_EQ(after, before);
}

TEST_F(MapScriptsTest, AGrowingListMovesAndFreesItsOldPlace) {
    LoadWith({{.Type = 1}, {.Type = 3}});
    Open("0.0");
    const RomOffset old = Rom.Map(0, 0).MapScripts;
    Chooser.Answers = {FreePlace()};
    MapScripts::AddEntry(S());
    MapScripts::SetType(S(), 2, 5);
    MapScripts::SetEntryOffset(S(), 2, "$300000");
    EXPECT_TRUE(Save());
    // 3 * 5 + 1 = 16 bytes no longer fit into the 2 * 5 + 1 = 11 of the old list, which is then
    // freed whole, end mark included.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{16});
    EXPECT_EQ(At(old, 11), Free(11));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 8), ToRomPointer(FreePlace()));
    const MapScriptList reread = Reread();
    ASSERT_EQ(reread.Count(), 3);
    EXPECT_EQ(reread.Items[2].Entry.Pointer, 0x08300000u);
    EXPECT_EQ(reread.LoadedFrom, FreePlace());
}

TEST_F(MapScriptsTest, AShrinkingListStaysAndFreesItsTail) {
    LoadWith({{.Type = 1}, {.Type = 3}, {.Type = 5}});
    Open("0.0");
    const RomOffset list = Rom.Map(0, 0).MapScripts;
    MapScripts::RemoveEntry(S(), 0);
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(uint8_t(FileBytes()[list]), 3);
    EXPECT_EQ(uint8_t(FileBytes()[list + 5]), 5);
    EXPECT_EQ(uint8_t(FileBytes()[list + 10]), 0);
    // The list shrinks from 16 to 11 bytes. The end mark moves up to offset 10 and the 5 bytes
    // behind it are freed.
    EXPECT_EQ(At(list + 11, 5), Free(5));
    EXPECT_EQ(Reread().Count(), 2);
}

TEST_F(MapScriptsTest, RemovingTheOnlyEntryLeavesAnEmptyListInPlace) {
    LoadWith({{.Type = 3}});
    Open("0.0");
    const RomOffset list = Rom.Map(0, 0).MapScripts;
    MapScripts::RemoveEntry(S(), 0);
    EXPECT_TRUE(Save());
    // An emptied list keeps its end mark, and the header goes on pointing to it instead of being
    // set to zero. Of the 6 old bytes, 5 are freed.
    EXPECT_EQ(uint8_t(FileBytes()[list]), 0);
    EXPECT_EQ(At(list + 1, 5), Free(5));
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 8), ToRomPointer(list));
    EXPECT_EQ(Reread().Count(), 0);
}

TEST_F(MapScriptsTest, ANewFrameRecordTakesTenBytesRightBehindTheList) {
    LoadWith({{.Type = 1}, {.Type = 3}});
    Open("0.0");
    // A type-3 entry points straight to its script. Changing it to type 2 must carry that pointer
    // over into the new record, or the script would be lost.
    const uint32_t script = List().Items[1].Entry.Pointer;
    Chooser.Answers = {FreePlace()};
    MapScripts::SetType(S(), 1, 2);
    EXPECT_EQ(List().Items[1].Record.Script, script);
    MapScripts::SetFlag(S(), 1, "4060");
    MapScripts::SetValue(S(), 1, "0002");
    EXPECT_TRUE(Save());
    // Two entries and the end mark, then the record and its 00 00.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{11 + 10});
    const RomOffset record = FreePlace() + 11;
    // Entry 1 starts at offset 5, so its pointer is at 6. It now leads to the record, which
    // follows at offset 11 without any alignment.
    EXPECT_EQ(FileLong(FreePlace() + 6), ToRomPointer(record));
    // Flag and value are read as hexadecimal even without a $, and each is stored as two bytes,
    // low byte first. The script pointer and the closing 00 00 make up the rest of the ten bytes.
    EXPECT_EQ(At(record, 4), QByteArray::fromHex("60400200"));
    EXPECT_EQ(FileLong(record + 4), script);
    EXPECT_EQ(At(record + 8, 2), QByteArray::fromHex("0000"));
    const MapScriptList reread = Reread();
    EXPECT_EQ(reread.Items[1].Record.Flag, 0x4060);
    EXPECT_EQ(MapScripts::ReadScriptTable(S().Rom, record).size(), 1u);
}

TEST_F(MapScriptsTest, AChangedRecordOfItsOwnIsRewrittenWhereItIs) {
    LoadWith({{.Type = 2, .Flag = 0x4051, .Value = 0}});
    Open("0.0");
    const RomOffset record = ToRomOffset(List().Items[0].Entry.Pointer);
    // The table belongs to this entry alone and the record keeps its size, so no new place is
    // asked for.
    MapScripts::SetValue(S(), 0, "0003");
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(At(record, 4), QByteArray::fromHex("51400300"));
    EXPECT_EQ(At(record + 8, 2), QByteArray::fromHex("0000"));
}

TEST_F(MapScriptsTest, SharedDataIsCopiedAndNeverFreed) {
    // Map 1 uses map 0's list and so its frame table.
    RomBuilder b = BanksOf(GameFamily::E, {2});
    b.Map(0, 0).MapScripts = {{.Type = 2, .Flag = 0x4051, .Value = 1}, {.Type = 3}};
    BuiltRom built = b.Build();
    const RomOffset shared = built.Map(0, 0).MapScripts;
    // Redirects map 1's header to map 0's list, so two headers now lead to the same 11 bytes and,
    // through them, to the same table.
    built.PutPointer(built.Map(0, 1).Header + 8, shared);
    Load(built);
    Open("0.0");
    const QByteArray sharedBytes = At(shared, 11);
    const RomOffset table = ToRomOffset(List().Items[0].Entry.Pointer);
    const QByteArray tableBytes = At(table, 10);
    Chooser.Answers = {FreePlace()};
    MapScripts::SetValue(S(), 0, "0009");
    EXPECT_TRUE(Save());
    // A list and a table of this map's own; the other map keeps both.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{11 + 10});
    EXPECT_EQ(At(shared, 11), sharedBytes);
    EXPECT_EQ(At(table, 10), tableBytes);
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 8), ToRomPointer(FreePlace()));
    EXPECT_EQ(FileLong(Rom.Map(0, 1).Header + 8), ToRomPointer(shared));
    // Each map is read back through its own header: map 0 sees the new value in its copy, map 1
    // still sees 1.
    EXPECT_EQ(Reread().Items[0].Record.Value, 9);
    EXPECT_EQ(Reread("0.1").Items[0].Record.Value, 1);
}

TEST_F(MapScriptsTest, AnEmptyFrameTableGetsANewPlace) {
    LoadWith({{.Type = 2, .Flag = 0x4051}});
    Open("0.0");
    const RomOffset table = ToRomOffset(List().Items[0].Entry.Pointer);
    // The table holds only its end: 00 00, and whatever lies behind.
    BuiltRom patched = Rom;
    // The first load served to find the table's address. Now the table is cut down to its two end
    // bytes, with a recognisable pattern directly behind it.
    patched.PutU16(table, 0);
    patched.PutU32(table + 2, 0x11223344);
    Load(patched);
    Open("0.0");
    Chooser.Answers = {FreePlace()};
    MapScripts::SetFlag(S(), 0, "4052");
    EXPECT_TRUE(Save());
    // A record with its end needs 10 bytes but the table has 2, so writing in place would run over
    // the pattern. The six bytes must come through unchanged.
    EXPECT_EQ(At(table, 6), QByteArray::fromHex("000044332211"));
    // The list is written anew along with the record: 1 * 5 + 1 bytes for it and 10 for the
    // record.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{6 + 10});
}

TEST_F(MapScriptsTest, ARecordComesBackOnlyToTheEntryItWasLoadedFor) {
    LoadWith({{.Type = 2, .Flag = 0x4051}, {.Type = 4, .Flag = 0x4052}});
    Open("0.0");
    const uint32_t secondTable = List().Items[1].Entry.Pointer;
    // The former second entry moves to index 0. What it was loaded with must move along with it
    // and not stay tied to the index.
    MapScripts::RemoveEntry(S(), 0);
    // Type 3 has no record. Going back to type 4, the type it was loaded with, must bring back
    // both the table pointer and the flag.
    MapScripts::SetType(S(), 0, 3);
    MapScripts::SetType(S(), 0, 4);
    EXPECT_EQ(List().Items[0].Entry.Pointer, secondTable);
    EXPECT_EQ(List().Items[0].Record.Flag, 0x4052);
    // A new entry has no record to come back to.
    const int added = MapScripts::AddEntry(S());
    MapScripts::SetEntryOffset(S(), added, "$300000");
    MapScripts::SetType(S(), added, 2);
    // The pointer stays 0 because the new record has no place yet; the script given before is kept
    // in the record.
    EXPECT_EQ(List().Items[size_t(added)].Entry.Pointer, 0u);
    EXPECT_EQ(List().Items[size_t(added)].Record.Script, 0x08300000u);
}

TEST_F(MapScriptsTest, AListWithoutItsEndIsReadOnlyAndNeverWritten) {
    LoadWith({{.Type = 3}});
    BuiltRom patched = Rom;
    const RomOffset list = Rom.Map(0, 0).MapScripts;
    // Eighteen entries in a row without a zero in a type position. The zero bytes inside the
    // pointers don't count as an end, so reading stops at MaxEntries.
    for (int i = 0; i < 18; ++i) {
        patched.PutU8(list + 5 * i, 3);
        patched.PutU32(list + 5 * i + 1, 0x08100000);
    }
    Load(patched);
    Open("0.0");
    EXPECT_TRUE(List().Damaged);
    EXPECT_EQ(List().Count(), MapScriptList::MaxEntries);
    EXPECT_EQ(MapScripts::AddEntry(S()), -1);
    const QByteArray before = FileBytes();
    // AddEntry refuses a damaged list, so the change is forced by hand. Save must still report
    // success and leave the file alone, or the emptied list would overwrite the data.
    S().MapScriptsChanged = true;
    List().Items.clear();
    EXPECT_TRUE(Save());
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(MapScriptsTest, AListPointerPastTheEndOfTheFileIsShownReadOnlyWithoutAMessage) {
    LoadWith({{.Type = 3}});
    BuiltRom patched = Rom;
    // The value has the form of a ROM pointer, but its offset 0xFFFFF0 lies behind the end of the
    // built file.
    patched.PutU32(Rom.Map(0, 0).Header + 8, 0x08FFFFF0);
    Load(patched);
    Open("0.0");
    EXPECT_TRUE(List().Damaged);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_TRUE(F.Msg.Texts().isEmpty()) << F.Msg.Texts().join('\n').toStdString();
    const QByteArray before = FileBytes();
    S().MapScriptsChanged = true;
    EXPECT_TRUE(Save());
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(MapScriptsTest, AFrameEntryWhoseTableLiesPastTheEndIsKeptAsItWas) {
    LoadWith({{.Type = 2, .Flag = 0x4051}, {.Type = 3}});
    BuiltRom patched = Rom;
    patched.PutU32(Rom.Map(0, 0).MapScripts + 1, 0x08FFFFF0);
    Load(patched);
    Open("0.0");
    const QByteArray before = FileBytes();
    // Marks the list as changed without changing it; the save must neither write nor ask for a
    // place for the table it can't read.
    S().MapScriptsChanged = true;
    EXPECT_TRUE(Save());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(Chooser.Requests.empty());
    // Editing the second entry writes the list, with the first entry's pointer as read.
    MapScripts::SetEntryOffset(S(), 1, "$300000");
    EXPECT_TRUE(Save());
    EXPECT_EQ(FileLong(Rom.Map(0, 0).MapScripts + 1), 0x08FFFFF0u);
    EXPECT_EQ(FileLong(Rom.Map(0, 0).MapScripts + 6), 0x08300000u);
}

TEST_F(MapScriptsTest, ACancelledMoveWritesNothing) {
    LoadWith({{.Type = 3}});
    Open("0.0");
    const QByteArray before = FileBytes();
    MapScripts::AddEntry(S());
    // The list would grow from 6 to 11 bytes, but Chooser has no answer, which counts as a cancel.
    // The changed mark stays set, so the edit is still pending.
    EXPECT_FALSE(Save());
    EXPECT_EQ(FileBytes(), before);
    EXPECT_TRUE(S().MapScriptsChanged);
    EXPECT_EQ(F.Msg.Texts(), QStringList{"MapScripts ändern Abgebrochen!"});
}

TEST_F(MapScriptsTest, AnOldPlaceTheHeaderNoLongerPointsToIsNotFreed) {
    LoadWith({{.Type = 1}, {.Type = 3}});
    Open("0.0");
    const RomOffset old = Rom.Map(0, 0).MapScripts;
    const QByteArray oldBytes = At(old, 11);
    // Makes the stored header disagree with the place the list was loaded from. Even an edit of
    // the same size then goes to a new place, and the old bytes are neither overwritten nor freed.
    S().LoadedMap.StoredHeader.MapScripts = old + 0x100;
    Chooser.Answers = {FreePlace()};
    MapScripts::SetEntryOffset(S(), 0, "$300000");
    EXPECT_TRUE(Save());
    EXPECT_EQ(At(old, 11), oldBytes);
    EXPECT_EQ(FileLong(Rom.Map(0, 0).Header + 8), ToRomPointer(FreePlace()));
}

TEST_F(MapScriptsTest, AZeroVariableIsWarnedAbout) {
    LoadWith({{.Type = 2, .Flag = 0x4051}});
    Open("0.0");
    // A record with variable 0 begins with 00 00, the same bytes that end a table. The save goes
    // through, with one message of kind "info".
    MapScripts::SetFlag(S(), 0, "0");
    EXPECT_TRUE(Save());
    ASSERT_EQ(F.Msg.Log.size(), 1u);
    EXPECT_EQ(F.Msg.Log[0].Kind, "info");
}

TEST_F(MapScriptsTest, NoTextThatIsNoNumberChangesAnEntry) {
    LoadWith({{.Type = 3}});
    Open("0.0");
    const MapScriptEntry before = List().Items[0].Entry;
    // G is no hexadecimal digit. The conversion throws before the entry or the changed mark is
    // touched.
    EXPECT_THROW(MapScripts::SetEntryOffset(S(), 0, "$12G"), ConversionError);
    EXPECT_EQ(List().Items[0].Entry, before);
    EXPECT_FALSE(S().MapScriptsChanged);
}

} // namespace
