#include "events/EventsFixture.h"

#include "events/EventCanvas.h"
#include "events/EventFields.h"
#include "gfx/MapRenderer.h"
#include "rom/Errors.h"

#include <QRect>
#include <algorithm>
#include <set>

namespace {

using EventCanvas::HitTest;

// The smallest rectangle holding every pixel that differs between two pictures.
QRect ChangedArea(const QImage& a, const QImage& b) {
    // A default QRect is empty, and uniting it with a pixel gives that pixel, so equal pictures
    // return an empty rectangle. Both pictures must have the same size, since only the bounds of a
    // are walked.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

class EventCanvasTest : public EventsTest {
protected:
    // Picture 0 of the sprite table becomes a width x height sprite whose
    // every pixel has colour 1 (never the see-through colour 0).
    BuiltRom WithSolidSprite(GameFamily family, int width, int height) {
        // The new data lies in free space as record (36 bytes), frame list (8 bytes) and tiles, so
        // the frame list is at FreeSpaceStart + 36 and the tiles at + 44. The damage cases below
        // write to these offsets and must follow any change here.
        BuiltRom rom = EventBuilder(family).Build();
        const RomOffset record = rom.FreeSpaceStart;
        const RomOffset frames = record + 36;
        const RomOffset tiles = frames + 8;
        const RomOffset original = rom.PointerAt(rom.SpriteTable);
        // Copying the original record keeps valid values in the fields that are not set below. Its
        // address has to be read before the table entry is redirected at the end.
        rom.PutBytes(record, rom.Image.mid(original, 36));
        rom.PutU16(record + 8, width);
        rom.PutU16(record + 10, height);
        rom.PutU8(record + 12, 0); // palette row 0
        rom.PutPointer(record + 28, frames);
        rom.PutPointer(frames, tiles);
        // Two pixels share a byte, so 32 x 32 needs 512 bytes, and 0x11 sets both pixels to colour
        // 1.
        rom.PutBytes(tiles, QByteArray(width * height / 2, '\x11'));
        rom.PutPointer(rom.SpriteTable, record);
        return rom;
    }
    QImage Blank(int width, int height) {
        QImage picture(width, height, QImage::Format_RGB888);
        // ChangedArea notices a drawn pixel only if its colour differs from this background.
        picture.fill(QColor(1, 2, 3));
        return picture;
    }
};

TEST_F(EventCanvasTest, SpritesStandOnTheirCellCentredForBothWidths) {
    struct Case {
        int Width, Height;
        QRect Drawn;
    };
    // The sprite's middle is the middle of the cell and its lower edge is the cell's. Cell (3, 4)
    // starts at pixel (48, 64): width 32 gives x = 48 + 8 - 16 = 40, width 16 gives 48 + 8 - 8 =
    // 48, and height 32 gives y = 64 + 16 - 32 = 48.
    for (const Case c : {Case{32, 32, QRect(40, 48, 32, 32)}, Case{16, 32, QRect(48, 48, 16, 32)}}) {
        F.Reset();
        Load(WithSolidSprite(GameFamily::E, c.Width, c.Height));
        QImage picture = Blank(160, 160);
        const QImage before = picture;
        EXPECT_TRUE(EventCanvas::DrawSprite(S(), picture, 3 * 16, 4 * 16, 0, 0));
        EXPECT_EQ(ChangedArea(before, picture), c.Drawn) << c.Width << " x " << c.Height;
    }
}

TEST_F(EventCanvasTest, ASpriteAtTheEdgeIsClippedAndReported) {
    Load(WithSolidSprite(GameFamily::FRLG, 32, 32));
    QImage picture = Blank(64, 64);
    const QImage before = picture;
    // Unclipped, the sprite would cover x 48 to 79 and y -16 to 15. The 64 x 64 picture leaves 16
    // x 16 pixels of it, and false tells the caller that part was cut off.
    EXPECT_FALSE(EventCanvas::DrawSprite(S(), picture, 56, 0, 0, 0));
    EXPECT_EQ(ChangedArea(before, picture), QRect(48, 0, 16, 16));
}

TEST_F(EventCanvasTest, BadSpritesAreLeftOutQuietly) {
    struct Damage {
        const char* What;
        std::function<void(BuiltRom&)> Apply;
    };
    const Damage damages[] = {
        {"record pointer past the end", [](BuiltRom& r) { r.PutU32(r.SpriteTable, 0x08FFFFF0u); }},
        {"record pointer no pointer", [](BuiltRom& r) { r.PutU32(r.SpriteTable, 0x12345678u); }},
        {"image pointer no pointer", [](BuiltRom& r) { r.PutU32(r.FreeSpaceStart + 28, 0x00001000u); }},
        {"frame pointer past the end", [](BuiltRom& r) { r.PutU32(r.FreeSpaceStart + 36, 0x08FFFFFFu); }},
        {"zero width", [](BuiltRom& r) { r.PutU16(r.FreeSpaceStart + 8, 0); }},
        {"too many tiles",
         [](BuiltRom& r) {
             // 64 x 128 pixels are 8 x 16 = 128 tiles of 8 x 8 pixels.
             r.PutU16(r.FreeSpaceStart + 8, 64);
             r.PutU16(r.FreeSpaceStart + 10, 128);
         }},
    };
    for (const Damage& d : damages) {
        F.Reset();
        BuiltRom rom = WithSolidSprite(GameFamily::E, 16, 32);
        // The damage must be in the image before Load, which hands it to the session.
        d.Apply(rom);
        Load(rom);
        QImage picture = Blank(64, 64);
        const QImage before = picture;
        // The result is not looked at; what counts is an untouched picture and an empty message
        // log. Load clears the log at its end, so a message found here comes from the drawing.
        EventCanvas::DrawSprite(S(), picture, 16, 16, 0, 0);
        EXPECT_EQ(picture, before) << d.What;
        EXPECT_TRUE(F.Msg.Log.empty()) << d.What << ": " << F.Msg.Texts().join('\n').toStdString();
    }
}

TEST_F(EventCanvasTest, RubyAndSapphireDrawHighPictureNumbersAsTheGameDoes) {
    struct Case {
        GameFamily Family;
        int Number, Drawn;
    };
    // Only RS replaces numbers: 217 still stands for itself, 218 and 230 both become 5, and 250
    // becomes 10 by a different rule. The other families keep 250 and 230.
    for (const Case c :
         {Case{GameFamily::RS, 250, 10}, Case{GameFamily::RS, 230, 5}, Case{GameFamily::RS, 217, 217},
          Case{GameFamily::RS, 218, 5}, Case{GameFamily::E, 250, 250}, Case{GameFamily::FRLG, 230, 230}})
        EXPECT_EQ(EventCanvas::DrawnPictureNumber(c.Family, c.Number), c.Drawn) << c.Number;
}

TEST_F(EventCanvasTest, HitsPreferOtherKindsOnTheLeftAndPeopleOnTheRight) {
    MapEvents e;
    // The counts are in the order people, warps, triggers, signposts. Two people, two warps and a
    // trigger share cell (2, 2); a signpost and a fly position share (5, 5).
    e.WorkingEventHeader.Counts = {2, 2, 1, 1};
    e.People[0].X = 2, e.People[0].Y = 2;
    e.People[1].X = 2, e.People[1].Y = 2;
    e.Warps[0].X = 2, e.Warps[0].Y = 2;
    e.Warps[1].X = 2, e.Warps[1].Y = 2;
    e.Scripts[0].X = 2, e.Scripts[0].Y = 2;
    e.Signposts[0].X = 5, e.Signposts[0].Y = 5;
    e.FlugPos.push_back({{0, 0, 5, 5, 0}, 3, 0x1000});
    struct Case {
        int X, Y;
        bool Last, PeopleOnly;
        EventKind Kind;
        int Record;
    };
    // Without Last the trigger wins at (2, 2) and the fly position at (5, 5). With Last the other
    // end of the order wins: person 1, the later of the two, and the signpost. PeopleOnly finds
    // person 0 and passes over the signpost.
    const Case cases[] = {
        {2, 2, false, false, EventKind::Script, 0},  {2, 2, true, false, EventKind::Person, 1},
        {2, 2, false, true, EventKind::Person, 0},   {5, 5, false, false, EventKind::FlugPos, 0},
        {5, 5, true, false, EventKind::Signpost, 0}, {5, 5, false, true, EventKind::None, 0},
        {9, 9, false, false, EventKind::None, 0},
    };
    for (const Case& c : cases) {
        const EventCanvas::Hit hit = HitTest(e, c.X, c.Y, c.Last, c.PeopleOnly);
        EXPECT_EQ(hit.Kind, c.Kind) << c.X << "," << c.Y << " last " << c.Last << " people " << c.PeopleOnly;
        if (c.Kind != EventKind::None) {
            EXPECT_EQ(hit.Record, c.Record);
        }
    }
    // Without warps and triggers, the warp comes before the person.
    e.WorkingEventHeader.Counts = {2, 2, 0, 1};
    // The trigger record still has X and Y 2; its count of 0 alone takes it out of the search.
    EXPECT_EQ(HitTest(e, 2, 2, false, false).Kind, EventKind::Warp);
    // A fly position given to another map is no longer there.
    e.FlugPos[0].TableIndex = 255;
    EXPECT_EQ(HitTest(e, 5, 5, false, false).Kind, EventKind::Signpost);
}

TEST_F(EventCanvasTest, TheCanvasShowsMarksAndFramesTheSelectedEvent) {
    Load(EventBuilder(GameFamily::RS).Build());
    QStringList status;
    S().MapUi.SetStatus = [&status](int panel, const QString& text) {
        if (panel == 1)
            status << text;
    };
    Open("0.0");
    MapEvents& e = E();
    e.SelectedKind = EventKind::Warp;
    e.SelectedRecord = 0;
    const EventCanvas::View marks{false, true, true};
    EventCanvas::DrawEventCanvas(S(), marks);
    // These are references into the session, so they show whatever was drawn last.
    const QImage& map = S().Gfx.Pictures.MapPicture;
    const QImage& events = S().Gfx.Pictures.EventPicture;
    ASSERT_EQ(events.size(), map.size());
    EXPECT_EQ(status.value(status.size() - 1), "Events sind ok.");
    int x = 0, y = 0;
    e.Position(EventKind::Warp, 0, x, y);
    // The two points lie on the left edge and in the lower right corner of the 16 x 16 block, so
    // the frame runs inside the block.
    EXPECT_EQ(events.pixelColor(x * 16, y * 16 + 7), QColor(255, 0, 0)) << "the red frame";
    EXPECT_EQ(events.pixelColor(x * 16 + 15, y * 16 + 15), QColor(255, 0, 0));
    // A mark is half the map and half the mark picture.
    e.Position(EventKind::Signpost, 0, x, y);
    const QColor under = map.pixelColor(x * 16 + 8, y * 16 + 8);
    const QColor drawn = events.pixelColor(x * 16 + 8, y * 16 + 8);
    EXPECT_NE(drawn, under);

    // With sprites and "Andere Events ausblenden" only people are drawn.
    EventCanvas::DrawEventCanvas(S(), {true, true, false});
    // x and y still hold the signpost's cell, which must now look like the bare map.
    EXPECT_EQ(S().Gfx.Pictures.EventPicture.copy(x * 16, y * 16, 16, 16), map.copy(x * 16, y * 16, 16, 16));

    // A mark one block outside the map is not drawn, and said so.
    e.Warps[0].X = S().LoadedMap.MapWidth;
    // Columns run from 0 to MapWidth - 1, so MapWidth is the first one outside.
    EventCanvas::DrawEventCanvas(S(), marks);
    EXPECT_EQ(status.value(status.size() - 1), "Anmerkung:Einige Events sind ausserhalb der Map.");
}

// Without sprites each person is a mark on its own cell, at X * 16, Y * 16
// of the picture; every other pixel is the map's.
TEST_F(EventCanvasTest, WithoutSpritesEachPersonsMarkIsOnItsOwnCell) {
    RomBuilder b = EventBuilder(GameFamily::E);
    MapPlan& square = b.Map(0, 0);
    square.Warps.clear();
    square.ScriptTriggers.clear();
    square.Signposts.clear();
    square.FlyPositions.clear();
    // No person stands where another one's x and y swapped would be.
    square.People = {
        {.X = 1, .Y = 3, .Picture = 1}, {.X = 4, .Y = 2, .Picture = 1}, {.X = 7, .Y = 5, .Picture = 1}};
    Load(b.Build());
    Open("0.0");
    ASSERT_EQ(E().Count(EventKind::Person), 3);

    EventCanvas::DrawEventCanvas(S(), {false, false, false});

    QImage expected = S().Gfx.Pictures.MapPicture.copy();
    const QImage& drawn = S().Gfx.Pictures.EventPicture;
    ASSERT_EQ(drawn.size(), expected.size());
    for (const auto& p : square.People) {
        QImage cell = expected.copy(p.X * 16, p.Y * 16, 16, 16);
        ASSERT_TRUE(EventCanvas::DrawEventMark(cell, 0, 0, EventKind::Person));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                expected.setPixel(p.X * 16 + x, p.Y * 16 + y, cell.pixel(x, y));
    }
    EXPECT_EQ(ChangedArea(drawn, expected), QRect());
    for (const auto& p : square.People)
        EXPECT_NE(drawn.copy(p.X * 16, p.Y * 16, 16, 16),
                  S().Gfx.Pictures.MapPicture.copy(p.X * 16, p.Y * 16, 16, 16))
            << p.X << "," << p.Y;
}

TEST_F(EventCanvasTest, DistinctMarksAreOpaqueWithADarkOutline) {
    // The same mark over two backgrounds: blended it shows what lies under
    // it, opaque it looks the same over both and is framed.
    QImage overLight = Blank(32, 32), overDark = Blank(32, 32);
    overLight.fill(QColor(240, 240, 240));
    overDark.fill(QColor(8, 8, 8));
    ASSERT_TRUE(EventCanvas::DrawEventMark(overLight, 16, 0, EventKind::Signpost));
    ASSERT_TRUE(EventCanvas::DrawEventMark(overDark, 16, 0, EventKind::Signpost));
    EXPECT_NE(overLight.copy(16, 0, 16, 16), overDark.copy(16, 0, 16, 16));
    overLight.fill(QColor(240, 240, 240));
    overDark.fill(QColor(8, 8, 8));
    ASSERT_TRUE(EventCanvas::DrawEventMark(overLight, 16, 0, EventKind::Signpost, true));
    ASSERT_TRUE(EventCanvas::DrawEventMark(overDark, 16, 0, EventKind::Signpost, true));
    EXPECT_EQ(overLight.copy(16, 0, 16, 16), overDark.copy(16, 0, 16, 16));
    const QColor outline(EventCanvas::MarkOutline, EventCanvas::MarkOutline, EventCanvas::MarkOutline);
    for (int i = 0; i < 16; ++i)
        for (const QPoint p : {QPoint(16 + i, 0), QPoint(16 + i, 15), QPoint(16, i), QPoint(31, i)})
            ASSERT_EQ(overLight.pixelColor(p), outline) << p.x() << "," << p.y();
    EXPECT_NE(overLight.pixelColor(24, 8), outline) << "the letter and its square inside";
    EXPECT_EQ(overLight.pixelColor(8, 8), QColor(240, 240, 240)) << "nothing beside the cell";
}

TEST(EventFields, ScriptFieldsStoreRomPointers) {
    struct Case {
        const char* Text;
        uint32_t Stored;
    };
    // A leading $ means hexadecimal, otherwise the text is decimal: 100 is 0x64. The ROM base
    // 0x08000000 is added, and $ffffff is the largest offset accepted.
    for (const Case c : {Case{"$1A2B3C", 0x081A2B3Cu}, Case{"100", 0x08000064u}, Case{"$000000", 0x08000000u},
                         Case{"$ffffff", 0x08FFFFFFu}})
        EXPECT_EQ(EventFields::ParseScript(c.Text), c.Stored) << c.Text;
    for (const char* bad : {"G1", "$", "$1000000", "-5", "$G"})
        EXPECT_THROW(EventFields::ParseScript(bad), ConversionError) << bad;
    EXPECT_EQ(EventFields::ScriptText(0x081A2B3C), "$1A2B3C");
}

TEST(EventFields, HiddenItemAmountsFollowTheFamily) {
    // Ruby/Sapphire/Emerald keep the amount minus one.
    EXPECT_EQ(EventFields::ShownAmount(GameFamily::E, 0x00120004u), 1);
    EXPECT_EQ(EventFields::WithAmount(GameFamily::E, 0x00120004u, 5), 0x04120004u);
    // Amount 0 is stored as 0; taking one away would wrap the top byte to 0xFF.
    EXPECT_EQ(EventFields::WithAmount(GameFamily::RS, 0x07120004u, 0), 0x00120004u);
    // FireRed/LeafGreen: quantity in bits 0-6 of the top byte, bit 7 underfoot.
    EXPECT_EQ(EventFields::ShownAmount(GameFamily::FRLG, 0x81120004u), 1);
    // 0x81 is bit 7 plus amount 1, so amount 3 gives 0x83.
    EXPECT_EQ(EventFields::WithAmount(GameFamily::FRLG, 0x81120004u, 3), 0x83120004u) << "underfoot stays";
    EXPECT_EQ(EventFields::WithUnderfoot(0x83120004u, false), 0x03120004u);
    EXPECT_EQ(EventFields::WithUnderfoot(0x03120004u, true), 0x83120004u);
}

TEST(EventFields, BerryTreesAreARubySapphireAndEmeraldThing) {
    EXPECT_TRUE(EventFields::IsBerryTree(GameFamily::RS, 60, 12));
    EXPECT_TRUE(EventFields::IsBerryTree(GameFamily::E, 60, 12));
    EXPECT_FALSE(EventFields::IsBerryTree(GameFamily::FRLG, 60, 12));
    EXPECT_FALSE(EventFields::IsBerryTree(GameFamily::E, 60, 11));
}

TEST(EventFields, SignpostLayoutsByFamily) {
    // The same kind 8 has a different layout in each of these two families, so a kind means
    // nothing without its family.
    EXPECT_EQ(LayoutOf(GameFamily::RS, 8), SignpostLayout::SecretBase);
    EXPECT_EQ(LayoutOf(GameFamily::FRLG, 8), SignpostLayout::HiddenItem);
    EXPECT_EQ(LayoutOf(GameFamily::E, 5), SignpostLayout::HiddenItem);
    EXPECT_EQ(LayoutOf(GameFamily::E, 4), SignpostLayout::Script);
    EXPECT_EQ(LayoutOf(GameFamily::E, 9), SignpostLayout::Script) << "the games read unknown kinds as signs";
}

} // namespace

TEST_F(EventCanvasTest, EveryPictureIsDrawnWithThePaletteItsTagNames) {
    // Pictures whose graphics record names a tag other than its slot's, as
    // the games' special and late palettes do: slot 10 with a tag the
    // special table does not know, a plain slot with another slot's tag, a
    // slot from the copied rows 11-15; and a tag the palette list lacks,
    // which keeps the palette of its slot.
    struct Own {
        int Number, Tag, Slot, DrawnTag;
    };
    const Own own[] = {{7, 0x1111, 10, 0x1111},
                       {8, 0x1107, 3, 0x1107},
                       {9, 0x110F, 12, 0x110F},
                       {10, 0x1100, 5, 0x1100},
                       {11, 0x1199, 2, 0x1102}};
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(FamilyName(family));
        F.Reset();
        RomBuilder builder = EventBuilder(family);
        for (const Own& o : own)
            builder.SetSpritePicture(o.Number, o.Tag, o.Slot);
        const BuiltRom rom = builder.Build();
        Load(rom);
        // The 16 colours of the palette list's entry with a tag, from the image.
        const auto listColours = [&rom](int tag) {
            std::vector<RgbColor> colours;
            for (int i = 0; i < rom.SpritePaletteCount; ++i)
                if (rom.U16(rom.SpritePalettes + 8 * i + 4) == tag)
                    for (int c = 0; c < 16; ++c)
                        colours.push_back(TPalette::GbaToColor(
                            GbaColor(rom.U16(rom.PointerAt(rom.SpritePalettes + 8 * i) + 2 * c))));
            return colours;
        };
        for (int n = 0; n < rom.SpriteCount; ++n) {
            int drawnTag = rom.SpritePaletteTags[size_t(n)];
            int slotTag = drawnTag;
            for (const Own& o : own)
                if (o.Number == n)
                    drawnTag = o.DrawnTag, slotTag = 0x1100 + (o.Slot >= 10 ? o.Slot - 10 : o.Slot);
            const std::vector<RgbColor> expected = listColours(drawnTag);
            ASSERT_EQ(expected.size(), 16u) << "picture " << n;
            QImage picture = Blank(64, 64);
            const QImage before = picture;
            EventCanvas::DrawSprite(S(), picture, 16, 16, n, 0);
            std::set<RgbColor> drawn;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    if (picture.pixel(x, y) != before.pixel(x, y)) {
                        const uint8_t* p = picture.constScanLine(y) + x * 3;
                        drawn.insert(MakeRgb(p[0], p[1], p[2]));
                    }
            ASSERT_FALSE(drawn.empty()) << "picture " << n;
            for (RgbColor c : drawn)
                ASSERT_NE(std::find(expected.begin() + 1, expected.end(), c), expected.end())
                    << "picture " << n << " has colour " << std::hex << c << ", not of tag " << drawnTag;
            if (drawnTag == slotTag)
                continue;
            // The fixture must tell the two apart: the slot's palette lacks a drawn colour.
            const std::vector<RgbColor> slotColours = listColours(slotTag);
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                    [&](RgbColor c) {
                                        return std::find(slotColours.begin(), slotColours.end(), c) ==
                                               slotColours.end();
                                    }))
                << "picture " << n;
        }
    }
}
