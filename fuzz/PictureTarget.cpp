// Tileset pictures: any bytes read as a picture file (PNG and the other
// formats the reader knows) and imported into the open map's primary or
// secondary tileset, as "Tileset Laden" of the picture menu does.
//
// Input: image (1 byte), which tileset (1 byte: bit 0), the picture.

#include "FuzzImages.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const FuzzImage& image = PickImage(in);
    const bool primary = in.Byte() & 1;
    QByteArray bytes = in.Rest();
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file);
    Session& s = LoadedImage(image);
    // A picture refused, one that could not be written, or one that shows
    // the tiles the tileset has leaves the session as it was: nothing was
    // written, and the next run keeps it.
    const ActionRun run(image, s);
    TilesetPicture::Import(s, TilesetSide(s, primary), reader, QString());
    return 0;
}
