#pragma once

#include <QString>

class QImage;
class Session;

// Saving the map picture and the block palette picture to files, one pixel
// per pixel: a 24-bit device-independent bitmap, or PNG when the chosen name
// ends in ".png".

// The longest side a PNG file may have: the limit of the PNG library we
// write with, which refuses wider pictures.
constexpr int PngSideLimit = 1000000;

// False when the file could not be written. The picture is written to a
// temporary file beside the target and renamed into place when it is
// complete, so a full disk or a refused write never leaves a half-written
// picture or a file of 0 bytes behind, and an older file of the name stays
// as it was.
bool SavePictureFile(const QImage& picture, const QString& path);
// The same for a PNG written as small and fast as its pixels allow: 8 bits
// per pixel with a colour table when it has at most 256 colours (which a map
// picture always has, with at most 16 palettes of 16 colours), with a light
// compression. Read back, it has exactly the pixels of the picture.
bool SaveCompactPng(const QImage& picture, const QString& path);

// "Map Bild Speichern": the map picture as it stands, grid included when it
// is on (never the permission overlay or the events).
bool SaveMapPicture(Session& session);
// "BlockPalette Bild Speichere": the block palette without the red frame of
// the selected block, which is drawn again afterwards.
bool SaveBlockPalettePicture(Session& session);

// "Event Bild Speichern": the event picture as last drawn.
bool SaveEventPicture(Session& session);

// The dialogs' filter lists.
const QString& MapPictureFilter();
const QString& BlockPalettePictureFilter();
