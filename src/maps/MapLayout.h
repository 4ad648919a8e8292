#pragma once

class QObject;
class Session;

// The open map's layout: footer, border and cells, and the two layout
// commands of the header page.
namespace Maps {
// The game's map buffer: a map fits when (w + 15) * (h + 14) is at most this.
constexpr int MapBufferSize = 10240;

// Reads the footer at the header's footer pointer and the border; false
// (after the message of key 83) when the footer is not valid.
bool LoadFooter(Session& session);
// Reads the cells into the cell store and lets the map be drawn.
void ReadCells(Session& session);
// Writes border and cells; false when a needed border move was cancelled.
bool SaveCells(Session& session);
// Writes the border, moving it when it grew; false when that was cancelled.
bool SaveBorder(Session& session);
// Writes EditedFooter (and the border).
void SaveFooter(Session& session, bool reopen, bool keepView);
// The size rule of the game's map buffer: (w + 15) * (h + 14) <= 10240.
bool CheckMapSize(Session& session, int width, int height, QObject* owner);
// The largest height the rule allows for a width.
int MaxMapHeight(int width);
// "Grosse andern": the map gets one new block (border, cells, footer); the
// other maps that use the layout by its number follow it there.
void ResizeMap(Session& session, int width, int height);
// The size of a map opened from a map file, in memory only: the cells keep
// their places, new ones are block 0 with permission 0. False when the
// size rule refused it (its message shown).
bool ResizeMapInMemory(Session& session, int width, int height);
// After a write of the open layout: names the other maps that use the same
// layout (and so change with it), when there are any.
void TellSharedLayout(Session& session);
// "Tileset andern": new primary and secondary tileset by number.
void ChangeTilesets(Session& session, int primary, int secondary);
} // namespace Maps
