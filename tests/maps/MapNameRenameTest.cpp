#include "maps/MapNameRename.h"
#include "maps/MapNames.h"
#include "maps/MapsFixture.h"

namespace {

// The helpers read from the file on disk, so the tests see what was really written and not only
// the loaded state.
class MapNameRenameTest : public MapsTest {
protected:
    // Lies at least 0x100 bytes behind the start of the free space, rounded to a multiple of 4: a
    // start of 0x1001 gives 0x1104.
    RomOffset FreePlace() const { return (Rom.FreeSpaceStart + 0x103) & ~3; }
    QByteArray At(RomOffset offset, int count) const { return FileBytes().mid(offset, count); }
    QByteArray Encoded(const QString& text) { return S().Chars.Encode(text, 17).Bytes; }
    // Follows the pointer in the name table afresh on each call, so a moved name shows a new
    // offset.
    RomOffset NameAt(int index) { return ToRomOffset(FileLong(MapNames::NameEntryOffset(S(), index))); }

    void Reload(const BuiltRom& rom) {
        // The open ROM is closed first, since the load writes the patched bytes under the same
        // file name.
        S().Rom.Close();
        Load(rom, RomName);
    }
    void LoadNamed(GameFamily family, const QString& name) {
        RomBuilder b = BanksOf(family, {1});
        // Index 2 of the list is not name number 2 in every family, so the family's first number
        // is added.
        b.SetMapName(RomBuilder::FirstMapName(family) + 2, name);
        S().Rom.Close();
        // Each family gets a file name of its own, so one test can load them in turn.
        Load(b.Build(), QString("family%1.gba").arg(int(family)));
    }
};

TEST_F(MapNameRenameTest, ANameNoLongerThanTheOldIsWrittenInPlace) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        LoadNamed(family, "OLDTOWN");
        const RomOffset name = NameAt(2);
        ASSERT_EQ(MapNameRename::StoredNameLength(S(), 2), 7);
        ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("NEW")));
        EXPECT_TRUE(Chooser.Requests.empty());
        EXPECT_EQ(NameAt(2), name);
        // The new name and its end byte take 4 of the 8 bytes that OLDTOWN used with its own end
        // byte. The other 4 are filled with FF, so nothing of the old name is left.
        EXPECT_EQ(At(name, 4), Encoded("NEW") + char(0xFF));
        EXPECT_EQ(At(name + 4, 4), QByteArray(4, char(0xFF)));
        EXPECT_EQ(S().MapNameList[2], "NEW");
    }
}

TEST_F(MapNameRenameTest, ALongerNameMovesAndTheOldBytesAreFreed) {
    LoadNamed(GameFamily::E, "TOWN");
    const RomOffset old = NameAt(2);
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("LONGER TOWN")));
    // One request of 13 bytes: 11 for the text, one for the end byte FF and one for a 00 behind
    // it.
    EXPECT_EQ(Chooser.Requests, std::vector<int32_t>{11 + 2});
    EXPECT_EQ(NameAt(2), FreePlace());
    EXPECT_EQ(At(FreePlace(), 13), Encoded("LONGER TOWN") + char(0xFF) + char(0x00));
    // Only the 4 text bytes need checking here; the byte behind them was the FF end byte already.
    EXPECT_EQ(At(old, 4), QByteArray(4, char(0xFF)));
    EXPECT_EQ(S().MapNameList[2], "LONGER TOWN");
}

TEST_F(MapNameRenameTest, TheOldLengthIsTheStoredBytesNotTheDecodedText) {
    LoadNamed(GameFamily::RS, "AB");
    // A two-byte code that decodes to nothing: FC 00 before the end.
    BuiltRom patched = Rom;
    const RomOffset name = NameAt(2);
    // Two letters, the two-byte code and the end byte. The stored length is 4, the decoded text
    // has only 2 characters.
    patched.PutBytes(name, QByteArray::fromHex("BBBCFC00FF"));
    Reload(patched);
    EXPECT_EQ(MapNameRename::StoredNameLength(S(), 2), 4);
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("XYZW")));
    // Four new characters fit the four stored bytes. Measured by the decoded text, the name would
    // have been moved for no reason.
    EXPECT_TRUE(Chooser.Requests.empty());
    EXPECT_EQ(At(name, 5), Encoded("XYZW") + char(0xFF));
}

TEST_F(MapNameRenameTest, ANameOtherMapsShowAsksNamingThemAndNoWritesNothing) {
    RomBuilder b = BanksOf(GameFamily::E, {4});
    b.SetMapName(0, "TOWN");
    b.Map(0, 3).NameNumber = 1;
    S().Rom.Close();
    Load(b.Build(), "shared.gba");
    Open("0.0");
    const QByteArray before = FileBytes();
    F.Msg.Queue(Messages::Answer::No);
    EXPECT_FALSE(MapNameRename::RenameMapName(S(), 0, Encoded("CITY")));
    ASSERT_EQ(F.Msg.Log.size(), 1u);
    EXPECT_EQ(F.Msg.Log[0].Text.section('\n', 0, 0), "Diesen Namen zeigen auch diese Maps: 0.1, 0.2");
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(S().MapNameList[0], "TOWN");

    F.Msg.Queue(Messages::Answer::Yes);
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 0, Encoded("CITY")));
    EXPECT_EQ(S().MapNameList[0], "CITY");
    // Name 1 is 0.3's alone: nothing to ask.
    const size_t asked = F.Msg.Log.size();
    Open("0.3");
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 1, Encoded("FIELD")));
    EXPECT_EQ(F.Msg.Log.size(), asked);
}

TEST_F(MapNameRenameTest, ASharedNameAsksAndEitherRenamesAllOrGetsItsOwnPlace) {
    LoadNamed(GameFamily::E, "UNDERWATER");
    BuiltRom patched = Rom;
    const RomOffset shared = NameAt(2);
    // Entry 5 is pointed at the text of entry 2, so two names of the list share the same bytes.
    patched.PutPointer(MapNames::NameEntryOffset(S(), 5), shared);
    Reload(patched);

    // Yes: both names change, in place.
    F.Msg.Queue(Messages::Answer::Yes);
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("SEA")));
    ASSERT_EQ(F.Msg.Log.size(), 1u);
    // The question names the other entry by its index and text, so the user knows what else would
    // change.
    EXPECT_TRUE(F.Msg.Log[0].Text.contains("05 UNDERWATER")) << F.Msg.Log[0].Text.toStdString();
    EXPECT_EQ(S().MapNameList[5], "SEA");
    EXPECT_EQ(NameAt(5), shared);

    // No: this name gets a place of its own, the other keeps the old bytes.
    F.Msg.Clear();
    F.Msg.Queue(Messages::Answer::No);
    // BAY is no longer than SEA and would fit, but writing in place would change entry 5 as well,
    // so a new place is asked for.
    Chooser.Answers = {FreePlace()};
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("BAY")));
    EXPECT_EQ(NameAt(2), FreePlace());
    EXPECT_EQ(NameAt(5), shared);
    EXPECT_EQ(S().MapNameList[5], "SEA");
    EXPECT_EQ(S().MapNameList[2], "BAY");

    // A shared name that grows moves for every entry that uses it.
    BuiltRom again = Rom;
    again.PutPointer(MapNames::NameEntryOffset(S(), 5), shared);
    Reload(again);
    F.Msg.Queue(Messages::Answer::Yes);
    Chooser.Answers = {FreePlace()};
    // Longer than UNDERWATER and SEA alike, so it has to move. A single answer is queued: the text
    // is placed once and both pointers are set to it.
    ASSERT_TRUE(MapNameRename::RenameMapName(S(), 2, Encoded("DEEP BLUE WATERS")));
    EXPECT_EQ(NameAt(2), FreePlace());
    EXPECT_EQ(NameAt(5), FreePlace());
}

TEST_F(MapNameRenameTest, AnEntryThatLeadsToNoNameIsRefusedWithAMessage) {
    LoadNamed(GameFamily::E, "TOWN");
    BuiltRom patched = Rom;
    // A value that is no ROM pointer, so there is no old name to measure or overwrite.
    patched.PutU32(MapNames::NameEntryOffset(S(), 2), 0x12345678);
    Reload(patched);
    const QByteArray before = FileBytes();
    EXPECT_FALSE(MapNameRename::RenameMapName(S(), 2, Encoded("X")));
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(MapNameRenameTest, ACancelledMoveWritesNothing) {
    LoadNamed(GameFamily::FRLG, "TOWN");
    const QByteArray before = FileBytes();
    // No answer is queued, which stands for closing the chooser without a choice. Nothing may be
    // written before the choice, or a cancel would leave the file half changed.
    EXPECT_FALSE(MapNameRename::RenameMapName(S(), 2, Encoded("MUCH LONGER")));
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(F.Msg.Texts(), QStringList{"Name ändern abgebrochen!"});
}

} // namespace
