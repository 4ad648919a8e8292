// Block files: any bytes decoded as a .bvd (a file that decodes encodes to
// the same bytes) and loaded into the open map's primary or secondary
// tileset as "Tileset Laden" does.
//
// Input: image (1 byte), which tileset and whether blocks that maps use may
// be dropped (1 byte: bits 0 and 1), the file.

#include "FuzzImages.h"
#include "tiles/BlockFile.h"
#include "tiles/TilesetSide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const FuzzImage& image = PickImage(in);
    const uint8_t choice = in.Byte();
    const bool primary = choice & 1;
    const QByteArray bytes = in.Rest();

    BlockFile::Contents exact;
    if (BlockFile::Decode(bytes, BlockFile::MaxBlocks, false, exact) == BlockFile::DecodeError::None &&
        BlockFile::Encode(exact) != bytes)
        FuzzFinding("a block file that decodes encodes to other bytes");

    Session& s = LoadedImage(image);
    // A file refused, one that could not be written or one that holds the
    // tileset's own blocks leaves the session as it was; the next run keeps
    // it.
    const ActionRun run(image, s);
    FuzzProgram::Get().Msg.AnswerYes = choice & 2;
    BlockFile::LoadBlocks(s, TilesetSide(s, primary), bytes);
    FuzzProgram::Get().Msg.Outcome("block palette", s.Gfx.Pictures.BlockPalette);
    FuzzProgram::Get().Msg.AnswerYes = false;
    return 0;
}
