#include "gfx/TilesetPair.h"

#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"

#include <algorithm>

RomOffset TilesetPair::BlockRecordOffset(int block) const {
    if (block < Teil1Bloecke)
        return PrimaryBlocks + Block::Size * block;
    return SecondaryBlocks + Block::Size * (block - Teil1Bloecke);
}

RomOffset TilesetPair::BehaviourRecordOffset(int block, GameFamily family) const {
    const int size = BlockBehaviour::Size(family);
    if (block < Teil1Bloecke)
        return PrimaryBehaviours + size * block;
    return SecondaryBehaviours + size * (block - Teil1Bloecke);
}

void TilesetPair::ResetForRom(int tilesetHeight) {
    PrimaryNumber = SecondaryNumber = NoTileset;
    PrimaryHeaderOffset = SecondaryHeaderOffset = 0;
    // A profile height outside the 64 rows of the pair would leave one of
    // the tilesets with a negative number of rows.
    const int rows = std::clamp(tilesetHeight, 0, 64);
    PrimaryGfx.TilesPerRow = SecondaryGfx.TilesPerRow = 16;
    PrimaryGfx.TileRows = rows;
    SecondaryGfx.TileRows = 64 - rows;
}

const QImage& TilesetPair::BlockImage(int block) const {
    static const QImage none;
    if (!HasImage(block))
        return none;
    QImage& picture = ComposedPictures[size_t(block)];
    if (picture.isNull()) {
        picture = PictureOps::NewPicture(16, 16);
        ComposeBlockAt(*this, ComposeColors, ComposeTilesetHeight, BlockRecords[size_t(block)], picture, 0, 0);
    }
    return picture;
}

void TilesetPair::DropBlockImages() {
    for (QImage& picture : ComposedPictures)
        picture = QImage();
}
