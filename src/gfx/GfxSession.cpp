/*
 * Connects the map-opening hooks to the graphics code and resets the graphics state for a new ROM.
 */
#include "gfx/GfxSession.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/TilesetLoader.h"

namespace GfxSession {

void InstallHooks(Session& s) {
    s.MapUi.LoadTilesets = [&s](RomOffset primary, RomOffset secondary) {
        LoadMapTilesets(s, primary, secondary);
    };
    s.MapUi.InvalidateMapPicture = [&s] { InvalidateMapPicture(s); };
    s.MapUi.DrawMap = [&s] {
        DrawMap(s);
        DrawBorder(s);
    };
}

void LoadForRom(Session& s) {
    GfxState& g = s.Gfx;
    g.Tilesets.ResetForRom(s.Tables.TilesetHeight);
    g.Selection = BlockSelection{};
    // Were this still set, DrawMap would do nothing and leave the previous ROM's map in place.
    g.Pictures.MapPictureValid = false;
    BuildSpritePaletteSet(s);
}

} // namespace GfxSession
