#include "tiles/PaletteRemap.h"

#include "app/Session.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"
#include "rom/RomTransaction.h"

namespace PaletteRemap {

Targets Unchanged() {
    Targets t{};
    for (int p = 0; p < 15; ++p)
        t[size_t(p)] = p;
    return t;
}

TileEntry Remapped(TileEntry e, const Targets& targets) {
    const int p = e.PaletteNumber();
    if ((p == 0 && e.TileNumber() == 0) || p >= 15)
        return e;
    const int to = targets[size_t(p)] & 15;
    if (to == p)
        return e;
    // The palette sits in the top four bits and the low 12 stay as they are: 0x3005 with target 7
    // becomes 0x7005.
    return {static_cast<uint16_t>((e.Value & 0x0FFF) | (to << 12))};
}

void Apply(Session& s, const TilesetSide& side, const Targets& targets, QObject* owner) {
    RomTransaction action(s.Rom);
    const int n = side.BlockCount();
    if (side.HeaderOffset() == 0 || n <= 0)
        return;
    QByteArray records = s.Rom.ReadBytes(side.Blocks(), n * Block::Size);
    auto* bytes = reinterpret_cast<uint8_t*>(records.data());
    for (int k = 0; k < n; ++k) {
        Block b = Block::FromBytes(bytes + k * Block::Size);
        for (TileEntry& e : b.Entries)
            e = Remapped(e, targets);
        b.ToBytes(bytes + k * Block::Size);
    }
    s.Rom.WriteBytes(side.Blocks(), records);
    TilesetWrites::TellSharedWrite(
        s, TilesetShares::OthersUsing(s, side.HeaderOffset(), TilesetShares::Part::Blocks, side.Blocks(), 0),
        owner);
    TilesetWrites::ReloadBlocks(s);
}

} // namespace PaletteRemap
