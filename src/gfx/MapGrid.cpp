#include "gfx/MapGrid.h"

#include "maps/LoadedMap.h"

#include <algorithm>

MapGrid GridOf(const LoadedMap& m, GameFamily family) {
    MapGrid g;
    g.Width = m.MapWidth;
    g.Height = m.MapHeight;
    const size_t cells =
        std::min<size_t>(size_t(m.CellCount()), std::min(m.CellBlocks.size(), m.CellPermissions.size()));
    g.Blocks = {m.CellBlocks.data(), cells};
    g.Permissions = {m.CellPermissions.data(), cells};

    // The border cells held are BorderBytes / 2; its shape is that of the
    // footer being edited, or the stored one, whichever holds that many
    // (RS and E: always 2 x 2).
    const int held = std::clamp(m.BorderBytes / 2, 0, LoadedMap::MaxBorderCells);
    g.BorderWidth = g.BorderHeight = 2;
    if (family == GameFamily::FRLG) {
        for (const MapFooter* f : {&m.EditedFooter, &m.StoredFooter})
            if (int(f->BorderWidth) * int(f->BorderHeight) == held) {
                g.BorderWidth = f->BorderWidth;
                g.BorderHeight = f->BorderHeight;
                break;
            }
    }
    if (g.BorderWidth * g.BorderHeight > held)
        g.BorderWidth = g.BorderHeight = 0;
    g.Border = {m.BorderCells.data(), size_t(g.BorderWidth * g.BorderHeight)};
    return g;
}
