#pragma once

#include <QString>

class Session;

// The status bar texts of the map pages (panel 0), hex digits upper case.
namespace CanvasStatus {
// Over the map: "X: 0A Y: 03", eight blanks, "Block: 0012".
QString MapCell(Session& session, int x, int y);
// Over the block palette: "Block: 1FF Offset: 3E0FF0"; empty over a cell
// without a block.
QString PaletteBlock(Session& session, int block);
// After picking a block from the map or the border: "Block: 0012".
QString PickedBlock(Session& session, int block);
// Over the permission picture: "X: 0A Y: 03", eight blanks, "Block: " and
// the description of the cell's value.
QString PermissionCell(Session& session, int x, int y);
// Over the permission palette: "GehBlock: 0C" and the value's description.
QString PermissionValue(Session& session, int value);
} // namespace CanvasStatus
