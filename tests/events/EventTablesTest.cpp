/*
 * Checks that the fields of the four event record kinds map to exact bytes in the ROM, for each
 * game family, and that resaving a map writes its events too. Records filled with rising byte
 * values are put into the image, read by opening the map, compared field by field and saved again.
 * An unedited save must reproduce the file, and an edited one may change only the bytes of the
 * edited fields.
 */
#include "events/EventsFixture.h"

#include "maps/MapHeaderScan.h"
#include "maps/MapResave.h"

namespace {

class EventTablesTest : public EventsTest, public ::testing::WithParamInterface<GameFamily> {};

// Every byte of a record lands in its field and goes back where it came from.
TEST_P(EventTablesTest, EachRecordKindIsReadFieldByFieldAndWrittenBackExactly) {
    BuiltRom rom = EventBuilder(GetParam()).Build();
    const BuiltMap& map = rom.Map(0, 0);
    // Bytes 0..23 of the person, 0..7 of the warp, ... all different.
    QByteArray person(24, '\0'), warp(8, '\0'), trigger(16, '\0'), sign(12, '\0');
    // With no two bytes of a record alike, a field read from the wrong offset or in the wrong byte
    // order shows up as a wrong number.
    for (int i = 0; i < 24; ++i)
        person[i] = char(0x11 + i);
    // The script is at bytes 16 to 19, so byte 19 is the top byte and makes it 0x08232221.
    person[19] = 0x08; // the script is a pointer
    for (int i = 0; i < 8; ++i)
        warp[i] = char(0x41 + i);
    for (int i = 0; i < 16; ++i)
        trigger[i] = char(0x61 + i);
    trigger[15] = 0x08;
    for (int i = 0; i < 12; ++i)
        sign[i] = char(0x81 + i);
    // Byte 5 is the type; with 0 the payload in bytes 8 to 11 is a script pointer.
    sign[5] = 0; // a script sign
    sign[11] = 0x08;
    rom.PutBytes(map.People, person);
    rom.PutBytes(map.Warps, warp);
    rom.PutBytes(map.ScriptTriggers, trigger);
    rom.PutBytes(map.Signposts, sign);
    Load(rom);
    const QByteArray before = File();
    Open("0.0");

    const PeopleEvent& p = E().People[0];
    EXPECT_EQ(p.Number, 0x11);
    EXPECT_EQ(p.Picture, 0x12);
    EXPECT_EQ(p.Unknown1, 0x13);
    EXPECT_EQ(p.Unknown2, 0x14);
    // Low byte first: bytes 4 and 5 are 0x15 and 0x16.
    EXPECT_EQ(p.X, 0x1615);
    EXPECT_EQ(p.Y, 0x1817);
    EXPECT_EQ(p.Unknown3, 0x19);
    EXPECT_EQ(p.MovementType, 0x1A);
    EXPECT_EQ(p.Movement, 0x1B);
    EXPECT_EQ(p.Unknown4, 0x1C);
    EXPECT_EQ(p.Trainer, 0x1D);
    EXPECT_EQ(p.Unknown5, 0x1E);
    EXPECT_EQ(p.ViewRange, 0x201F);
    EXPECT_EQ(p.Script, 0x08232221u);
    EXPECT_EQ(p.PersonId, 0x2625);
    EXPECT_EQ(p.Unknown6, 0x27);
    EXPECT_EQ(p.Unknown7, 0x28);
    const WarpEvent& w = E().Warps[0];
    EXPECT_EQ(w.X, 0x4241);
    EXPECT_EQ(w.Y, 0x4443);
    EXPECT_EQ(w.Unknown, 0x45);
    EXPECT_EQ(w.TargetWarp, 0x46);
    EXPECT_EQ(w.TargetMap, 0x47);
    EXPECT_EQ(w.TargetBank, 0x48);
    const ScriptEvent& t = E().Scripts[0];
    EXPECT_EQ(t.X, 0x6261);
    EXPECT_EQ(t.Y, 0x6463);
    EXPECT_EQ(t.Unknown1, 0x6665);
    EXPECT_EQ(t.Var, 0x6867);
    EXPECT_EQ(t.Value, 0x6A69);
    EXPECT_EQ(t.Unknown2, 0x6B);
    EXPECT_EQ(t.Unknown3, 0x6C);
    EXPECT_EQ(t.Script, 0x086F6E6Du);
    const SignpostEvent& b = E().Signposts[0];
    // Positions are signed 16-bit numbers, and 0x8281 has the top bit set, so the expected value
    // must be cast to the same negative number.
    EXPECT_EQ(b.X, int16_t(0x8281));
    EXPECT_EQ(b.Y, int16_t(0x8483));
    EXPECT_EQ(b.Level, 0x85);
    EXPECT_EQ(b.Type, 0);
    EXPECT_EQ(b.Unknown2, 0x87);
    EXPECT_EQ(b.Unknown3, 0x88);
    EXPECT_EQ(b.Payload, 0x088B8A89u);

    // Save() sets the changed flag itself, so the records are really written although nothing was
    // edited.
    Save();
    EXPECT_EQ(File(), before) << "an unedited map saves byte for byte";
    EXPECT_FALSE(S().EventsChanged);

    // Edits reach exactly their bytes.
    E().People[0].ViewRange = 0x0102;
    E().Warps[0].TargetMap = 0x09;
    E().Scripts[0].Var = 0x4077;
    E().Signposts[0].Payload = 0x08123456;
    Save();
    // Starting from the untouched file and comparing all of it also catches a write to a
    // neighbouring byte.
    QByteArray expected = before;
    expected[map.People + 14] = 0x02;
    expected[map.People + 15] = 0x01;
    expected[map.Warps + 6] = 0x09;
    expected[map.ScriptTriggers + 6] = 0x77;
    expected[map.ScriptTriggers + 7] = 0x40;
    // The payload is stored low byte first: 56 34 12 08.
    for (int i = 0; i < 4; ++i)
        expected[map.Signposts + 8 + i] = char(0x08123456u >> (8 * i));
    EXPECT_EQ(File(), expected);
    Open("0.1");
    Open("0.0");
    EXPECT_EQ(E().People[0].ViewRange, 0x0102) << "reopening shows the edits";
    EXPECT_EQ(E().Signposts[0].Payload, 0x08123456u);
}

TEST_F(EventsTest, ResavingAMapSavesItsEventsToo) {
    Load(EventBuilder(GameFamily::E).Build());
    int saved = 0;
    // The original writer is copied before it is replaced; calling through the session inside the
    // wrapper would make it call itself without end.
    const auto writer = S().Writers.Events;
    S().Writers.Events = [&] {
        ++saved;
        writer();
    };
    const QByteArray before = File();
    ASSERT_TRUE(MapResave::ResaveMap(S(), 0, 0));
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(S().EventsChanged);
    EXPECT_EQ(File(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Families, EventTablesTest, ::testing::Values(GameFamily::RS, GameFamily::E, GameFamily::FRLG),
    [](const auto& info) {
        // Gives the test names a readable ending; GoogleTest accepts only letters, digits and
        // underscores there.
        return std::string(info.param == GameFamily::RS ? "RS" : info.param == GameFamily::E ? "E" : "FRLG");
    });

} // namespace
