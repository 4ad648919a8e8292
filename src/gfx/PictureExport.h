#pragma once

#include <QString>

class QImage;
class Session;

// Saving the map picture and the block palette picture to files, one pixel
// per pixel: a 24-bit device-independent bitmap, or PNG when the chosen name
// ends in ".png".

// False when the file could not be written.
bool SavePictureFile(const QImage& picture, const QString& path);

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
