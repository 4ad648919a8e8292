#pragma once

#include "events/EventRecords.h"

#include <QImage>
#include <QPoint>

class Session;
struct MapEvents;

// The event picture: the map picture with every event of the open map on
// it, people as their overworld sprites or as marks, the other kinds as
// lettered marks, and a red frame around the selected event.
namespace EventCanvas {

// The view options of the events page.
struct View {
    bool Sprites = true;      // "ZeigeSprites": people as sprites
    bool HideOthers = true;   // "AndereEventsAusblenden": with sprites, only people
    bool MarkSelected = true; // "ShowSprite": frame the selected event
    bool OpaqueMarks = false; // "DeutlicheMarkierungen": marks opaque, with a dark outline
    bool PeopleOnly() const { return Sprites && HideOthers; }
};

// Rebuilds the event picture (Gfx.Pictures.EventPicture) and puts the
// canvas's note into status panel 1.
void DrawEventCanvas(Session& session, const View& view);

// Draws the open map's events onto picture (RGB888, the map's size) as the
// events page does. Gives false when an event lies (partly) outside.
bool DrawEvents(Session& session, QImage& picture, const View& view);

// Draws one person with the sprite of picture number picture, the cell's
// top left corner at (x, y). Gives false when the cell lies (partly) outside
// the picture; the sprite is then drawn clipped. A sprite the ROM cannot
// give (a record or image outside the file, a zero or oversized picture) is
// left out.
bool DrawSprite(Session& session, QImage& picture, int x, int y, int pictureNumber, int movementType);

// Blends the mark of a kind half see-through into the cell at (x, y), or
// with opaque draws it over the cell with a one-pixel outline of grey
// MarkOutline. Gives false, and draws nothing, when the cell does not lie
// wholly inside.
constexpr int MarkOutline = 24;
bool DrawEventMark(QImage& picture, int x, int y, EventKind kind, bool opaque = false);

// The 32 x 32 mark picture of a kind (our own: a yellow letter on a shaded
// square).
const QImage& MarkPicture(EventKind kind);

// The picture number Ruby and Sapphire draw for a person's picture number.
int DrawnPictureNumber(GameFamily family, int pictureNumber);

// Where a sprite of width x height pixels is drawn for the cell at (x, y):
// centred on the cell for widths of 16 and 32, its bottom edge on the cell's.
QPoint SpriteOrigin(int x, int y, int width, int height);

struct Hit {
    EventKind Kind = EventKind::None;
    int Record = 0;
};
// The event on block (bx, by). First-match prefers fly positions, then
// signposts, script triggers, warps and people, and within a kind the
// lowest number; last-match the other way round.
Hit HitTest(const MapEvents& events, int bx, int by, bool lastMatch, bool peopleOnly);

} // namespace EventCanvas
