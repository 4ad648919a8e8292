#include "tiles/TilesetPalettes.h"

#include "app/Session.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"
#include "rom/RomTransaction.h"

#include <algorithm>

namespace TilesetPalettes {

namespace {
// 16 palettes of 32 bytes, each 16 colours of two bytes.
constexpr int PaletteRunBytes = 16 * 32;
}

void WriteToRom(Session& s, QObject* owner) {
    RomTransaction action(s.Rom);
    TilesetPair& t = s.Gfx.Tilesets;
    if (t.PrimaryHeaderOffset == 0 || t.SecondaryHeaderOffset == 0)
        return;
    std::vector<int> others;
    for (bool primary : {true, false}) {
        const TilesetSide side(s, primary);
        const RomOffset palettes = side.HeaderCopy().PalettesPointer;
        t.MapPalette.WriteToRom(s.Rom, palettes, side.FirstPalette(), side.LastPalette());
        for (int n : TilesetShares::OthersUsing(s, side.HeaderOffset(), TilesetShares::Part::Palettes,
                                                palettes, PaletteRunBytes))
            if (n != TilesetSide(s, !primary).Number() &&
                std::find(others.begin(), others.end(), n) == others.end())
                others.push_back(n);
    }
    std::sort(others.begin(), others.end());
    TilesetWrites::TellSharedWrite(s, others, owner);
    TilesetWrites::ReloadBlocks(s);
}

} // namespace TilesetPalettes
