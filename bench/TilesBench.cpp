// Speed goals of the tileset tools: importing a 128 x 256 tileset picture
// (colour matching and LZ77 compression) and opening the block editor.

#include "OpenedRom.h"
#include "gfx/TGFX.h"
#include "tiles/BlockEditorForm.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// A full 128 x 256 picture of 512 different tiles in a palette of 16
// distinct colours, with its .pal, as an image editor gives it back: each
// tile a pattern of its own with some noise, so that it compresses about as
// well as drawn tiles do.
QString WriteTilesetPicture(OpenedRom& b) {
    TilesetPair& t = b.S.Gfx.Tilesets;
    const int palette = 6;
    QImage picture(128, 256, QImage::Format_RGB888);
    uint32_t seed = 1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 128; ++x) {
            const int tile = (y / 8) * 16 + x / 8;
            if ((x & 3) == 0)
                seed = seed * 1103515245u + 12345u;
            const int number = (((x & 7) ^ (y & 7)) + tile * 7 + int((seed >> 16) & 3)) & 15;
            picture.setPixel(x, y, qRgb(8 * number, 120, 248 - 8 * number));
        }
    for (int i = 0; i < 16; ++i)
        t.MapPalette.Colors[size_t(palette * 16 + i)] = MakeRgb(8 * i, 120, 248 - 8 * i);
    const QString path = b.Dir.filePath("tiles.dib");
    if (!picture.save(path, "BMP") ||
        !t.MapPalette.SaveToFile(b.S, TilesetPicture::PalettePathOf(path), palette, palette))
        throw std::runtime_error("cannot write the tileset picture");
    return path;
}

void BM_ImportTilesetPicture(benchmark::State& state) {
    OpenedRom b(RomBuilder::SampleRom().Build());
    const QString path = WriteTilesetPicture(b);
    const TilesetSide side(b.S, false);
    auto tiles = std::make_unique<TGFX>();
    for (auto _ : state) {
        if (!TilesetPicture::ReadPicture(b.S, side, path, *tiles))
            state.SkipWithError("the picture was refused");
        benchmark::DoNotOptimize(tiles->DataSize);
    }
    state.counters["stream"] = tiles->DataSize;
}
BENCHMARK(BM_ImportTilesetPicture)->Unit(benchmark::kMillisecond);

void BM_OpenBlockEditor(benchmark::State& state) {
    OpenedRom b(RomBuilder::SampleRom().Build());
    for (auto _ : state) {
        TBlockEditorForm form(b.S, nullptr);
        benchmark::DoNotOptimize(form.State().CurrentBlock());
    }
}
BENCHMARK(BM_OpenBlockEditor)->Unit(benchmark::kMillisecond);
} // namespace
