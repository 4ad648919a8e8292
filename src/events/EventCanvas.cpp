#include "events/EventCanvas.h"

#include "app/Session.h"
#include "events/MapEvents.h"
#include "gfx/MapRenderer.h"
#include "gfx/TGFX.h"
#include "gfx/TilePixels.h"
#include "maps/MapTables.h"

namespace EventCanvas {

namespace {
constexpr int SpriteRecordSize = 36;
// Equals 96 tiles of 32 bytes; a 64 x 64 sprite has 64 tiles, 2048 bytes, and passes.
constexpr int MaxSpriteBytes = 3072;

uint32_t U32(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) | (uint32_t(uint8_t(b[at + 1])) << 8) |
           (uint32_t(uint8_t(b[at + 2])) << 16) | (uint32_t(uint8_t(b[at + 3])) << 24);
}
uint16_t U16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8));
}

// count bytes at offset, or nothing when they do not lie wholly in the file:
// drawing runs on every step of a drag, so a bad sprite is left out quietly
// instead of raising a message each time.
QByteArray BytesInFile(TRom& rom, RomOffset offset, int count) {
    // PointerOrNone's -1 is refused here, so callers can pass its result unchecked. The sum is
    // made in 64 bits so that a large offset cannot overflow past the size check.
    if (offset <= 0 || int64_t(offset) + count > rom.FileSize)
        return {};
    return MapTables::QuietRead(rom, offset, count);
}

// The low 24 bits of a word that is a ROM pointer, else -1.
RomOffset PointerOrNone(uint32_t word) {
    return (word >> 24) == 0x08 ? ToRomOffset(word) : -1;
}

void FrameCell(QImage& picture, int x, int y) {
    const auto put = [&picture](int px, int py) {
        if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height())
            return;
        uint8_t* p = picture.scanLine(py) + px * 3;
        p[0] = 255, p[1] = 0, p[2] = 0;
    };
    for (int i = 0; i < 16; ++i) {
        put(x + i, y);
        put(x + i, y + 15);
        put(x, y + i);
        put(x + 15, y + i);
    }
}

// The 16 colours a picture is drawn with: the palette the game loads by the
// record's palette tag; a tag the palette list lacks takes the row of the
// record's palette slot.
const RgbColor* SpriteColours(Session& s, const QByteArray& record) {
    SpritePalettes& sprites = s.Gfx.Sprites;
    const uint16_t tag = U16(record, 2);
    if (const RgbColor* own = sprites.ForTag(tag))
        return own;
    int row = uint8_t(record[12]) & 0x0F;
    if (row == 1)
        row = 0;
    if (row == 10)
        sprites.LoadSlot10(s.Rom, tag);
    return &sprites.SpritePaletteSet.Colors[size_t(row * 16)];
}

bool Inside(const QImage& picture, int x, int y) {
    return x >= 0 && y >= 0 && x + 16 <= picture.width() && y + 16 <= picture.height();
}
} // namespace

int DrawnPictureNumber(GameFamily family, int n) {
    if (family != GameFamily::RS)
        return n;
    // Numbers from 240 wrap round: 245 becomes 5, and 460 becomes 220, which is above 217 and so
    // ends as 5 too.
    if (n >= 240)
        n %= 240;
    return n > 217 ? 5 : n;
}

// A 32 x 32 sprite for the cell at (80, 80) has w = h = 4 and starts at (72, 64), so its bottom
// edge meets the cell's at 96.
QPoint SpriteOrigin(int x, int y, int width, int height) {
    const int w = width / 8;
    const int h = height / 8;
    return {x - ((w - 2) / 2) * 8, y - (h - 2) * 8};
}

bool DrawSprite(Session& s, QImage& picture, int x, int y, int pictureNumber, int /*movementType*/) {
    const bool inside = Inside(picture, x, y);
    TRom& rom = s.Rom;
    if (s.Tables.SpriteHeader == 0)
        return inside;
    const int n = DrawnPictureNumber(rom.Family, pictureNumber);
    const QByteArray entry = BytesInFile(rom, s.Tables.SpriteHeader + 4 * n, 4);
    if (entry.isEmpty())
        return inside;
    const QByteArray record = BytesInFile(rom, PointerOrNone(U32(entry, 0)), SpriteRecordSize);
    if (record.isEmpty())
        return inside;
    const int width = U16(record, 8);
    const int height = U16(record, 10);
    const int w = width / 8;
    const int h = height / 8;
    if (w == 0 || h == 0 || w * h * 32 > MaxSpriteBytes)
        return inside;
    // The first frame stands for every movement type.
    const QByteArray frames = BytesInFile(rom, PointerOrNone(U32(record, 28)), 4);
    if (frames.isEmpty())
        return inside;
    const QByteArray tiles = BytesInFile(rom, PointerOrNone(U32(frames, 0)), w * h * 32);
    if (tiles.isEmpty())
        return inside;

    const RgbColor* colors = SpriteColours(s, record);
    const QImage sprite =
        DrawTiles(std::span(reinterpret_cast<const uint8_t*>(tiles.constData()), tiles.size()),
                  std::span(colors, 16), 4, h, w);
    const RgbColor seeThrough = colors[0] & 0xFFFFFF;
    const QPoint origin = SpriteOrigin(x, y, width, height);
    for (int sy = 0; sy < sprite.height(); ++sy) {
        const int py = origin.y() + sy;
        if (py < 0 || py >= picture.height())
            continue;
        const uint8_t* from = sprite.constScanLine(sy);
        uint8_t* to = picture.scanLine(py);
        for (int sx = 0; sx < sprite.width(); ++sx) {
            const int px = origin.x() + sx;
            if (px < 0 || px >= picture.width())
                continue;
            if ((TilePixels::Get(from + sx * 3) & 0xFFFFFF) == seeThrough)
                continue;
            std::copy_n(from + sx * 3, 3, to + px * 3);
        }
    }
    return inside;
}

bool DrawEvents(Session& s, QImage& picture, const View& view) {
    const MapEvents& e = s.LoadedMap.Events;
    bool allInside = true;

    for (int i = 0; i < e.Count(EventKind::Person); ++i) {
        const PeopleEvent& p = e.People[size_t(i)];
        allInside &= view.Sprites
                         ? DrawSprite(s, picture, p.X * 16, p.Y * 16, p.Picture, p.MovementType)
                         : DrawEventMark(picture, p.X * 16, p.Y * 16, EventKind::Person, view.OpaqueMarks);
    }
    if (!view.PeopleOnly()) {
        for (EventKind kind : {EventKind::Warp, EventKind::Script, EventKind::Signpost, EventKind::FlugPos})
            for (int i = 0; i < e.Count(kind); ++i) {
                if (kind == EventKind::FlugPos && e.FlugPos[size_t(i)].TableIndex == 255)
                    continue;
                int x = 0, y = 0;
                e.Position(kind, i, x, y);
                allInside &= DrawEventMark(picture, x * 16, y * 16, kind, view.OpaqueMarks);
            }
    }
    int x = 0, y = 0;
    if (view.MarkSelected && e.Position(e.SelectedKind, e.SelectedRecord, x, y))
        FrameCell(picture, x * 16, y * 16);
    return allInside;
}

void DrawEventCanvas(Session& s, const View& view) {
    ReleasePermissionPicture(s);
    const MapEvents& e = s.LoadedMap.Events;
    MapPictures& pictures = s.Gfx.Pictures;
    if (!e.AreaShown) {
        pictures.EventPicture = QImage();
        MapHooks::Call(s.MapUi.SetStatus, 1, s.Texts("Allgemein", "36", "Keine Events."));
        return;
    }
    if (!pictures.MapPictureDrawn())
        DrawMap(s);
    pictures.EventPicture = pictures.MapPicture.convertToFormat(QImage::Format_RGB888);
    const bool allInside = DrawEvents(s, pictures.EventPicture, view);
    MapHooks::Call(s.MapUi.SetStatus, 1,
                   allInside
                       ? s.Texts("Allgemein", "38", "Events sind ok.")
                       : s.Texts("Allgemein", "37", "Anmerkung:Einige Events sind ausserhalb der Map."));
}

// The kinds run in reverse drawing order, so the first match takes the kind painted on top. For
// the last match the loops run on and later hits overwrite earlier ones: with warp 0 and persons 1
// and 3 on one block, the first match is warp 0 and the last is person 3. Without a hit, Kind
// stays None.
Hit HitTest(const MapEvents& e, int bx, int by, bool lastMatch, bool peopleOnly) {
    static constexpr EventKind Order[] = {EventKind::FlugPos, EventKind::Signpost, EventKind::Script,
                                          EventKind::Warp, EventKind::Person};
    Hit hit;
    for (EventKind kind : Order) {
        if (peopleOnly && kind != EventKind::Person)
            continue;
        for (int i = 0; i < e.Count(kind); ++i) {
            if (kind == EventKind::FlugPos && e.FlugPos[size_t(i)].TableIndex == 255)
                continue;
            int x = 0, y = 0;
            e.Position(kind, i, x, y);
            if (x != bx || y != by)
                continue;
            hit = {kind, i};
            if (!lastMatch)
                return hit;
        }
    }
    return hit;
}

} // namespace EventCanvas
