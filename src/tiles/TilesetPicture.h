#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

class QObject;
class Session;
class TGFX;
class TilesetSide;

// A tileset's tiles as a picture file and back: 128 pixels wide, 16 tiles to
// a row, with the palette it was drawn in in a ".pal" file beside it.
//
// A PNG is written as an indexed picture whose colour table holds the 16
// colours of the palette, so a palette with repeated colours exports too
// and the picture imports by colour number; a bitmap (".dib", ".bmp") is
// written with 24 bits per pixel, as the picture dialogs always did, and
// imports by matching each pixel's colour to the palette in the ".pal" file.
namespace TilesetPicture {

// The ".pal" file that belongs to a picture: its path without the last four
// characters, followed by ".pal".
QString PalettePathOf(const QString& picturePath);

// Whether two entries of palette p hold the same colour (a 24-bit picture
// drawn in it could not be read back unambiguously).
bool HasRepeatedColor(Session& session, int palette);

// The tiles of the tileset drawn in palette p: an indexed picture (colour
// numbers, the palette's colours as its table) or a 24-bit one.
QImage Render(Session& session, const TilesetSide& side, int palette, bool indexed);

// Writes the picture (indexed when path ends in ".png") and the ".pal" file.
// False when refused or not written; the user has been told.
bool Export(Session& session, const TilesetSide& side, int palette, const QString& path,
            QObject* owner = nullptr);
// The "Tileset1/2 Speichern" items of the "Bild" menu.
bool ExportWithDialog(Session& session, bool primary, int palette, QObject* owner = nullptr);

// Reads a picture as the tileset's new tiles, compressed: checks its size
// and colours (the user is told what does not fit) and matches its colours
// to the palette. Nothing is written; false when it does not fit.
bool ReadPicture(Session& session, const TilesetSide& side, const QString& path, TGFX& tiles,
                 QObject* owner = nullptr);

// Reads a picture into the tileset: checks its size and colours (nothing is
// written when they do not fit). A picture of the tiles the tileset has
// writes nothing. Otherwise it is compressed and written in place when the
// old LZ77 stream is the tileset's own and the new one fits in it, else at a
// new place asked from the repoint service, with the headers. False when
// the picture was refused or could not be written; true also when nothing
// needed to be.
bool Import(Session& session, const TilesetSide& side, const QString& path, QObject* owner = nullptr);
// The same for a picture read by reader, with the ".pal" file at palettePath.
bool Import(Session& session, const TilesetSide& side, QImageReader& reader, const QString& palettePath,
            QObject* owner = nullptr);
// The "Tileset1/2 Laden" items.
bool ImportWithDialog(Session& session, bool primary, QObject* owner = nullptr);

const QString& FileFilter();

} // namespace TilesetPicture
