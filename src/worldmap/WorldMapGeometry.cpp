#include "worldmap/WorldMapGeometry.h"

#include "app/Session.h"

bool WorldMapGeometry::Plausible() const {
    return Width >= 1 && Height >= 1 && OffsetX >= 0 && OffsetY >= 0 && OffsetX + Width <= ScreenColumns &&
           OffsetY + Height <= ScreenRows && Width * Height * Layers <= MaxLayerBytes;
}

WorldMapGeometry WorldMapGeometry::Frlg() {
    WorldMapGeometry g;
    g.Width = 22;
    g.Height = 15;
    g.OffsetX = 4;
    g.OffsetY = 4;
    g.Empty = 0xC5;
    g.FirstName = 0x58;
    g.FirstUpperPosition = 0x66;
    g.UpperMarkBound = 10;
    g.Layers = 2;
    return g;
}

WorldMapGeometry WorldMapGeometry::RsE(GameFamily family) {
    WorldMapGeometry g;
    g.Empty = family == GameFamily::E ? 0xD5 : 0x58;
    return g;
}

WorldMapGeometry ReadRsEGeometry(Session& s, RomOffset sizeCode) {
    const WorldMapGeometry real = WorldMapGeometry::RsE(s.Rom.Family);
    if (sizeCode <= 0)
        return real;
    const QString error = s.Texts("WorldMapEditor", "60",
                                  "Die Weltkarten Breite konnte nicht ausgelesen werden. -> Annahme von 28");
    TRom& rom = s.Rom;
    WorldMapGeometry g = real;
    bool shown = false;
    // The width is a compare in the code: either the literal the games use
    // (28), or an immediate move whose first byte is the width.
    const QString widthCode = rom.ReadHex(sizeCode + 10, 6);
    if (widthCode == "D000801A8000") {
        g.Width = 28;
    } else if (widthCode.mid(2) == "2050430000") {
        g.Width = rom.ReadByte(sizeCode + 10);
    } else {
        s.Msg.ShowError(error);
        g.Width = 28;
        shown = true;
    }
    g.Height = rom.ReadByte(sizeCode - 20) + 1;
    g.OffsetX = (rom.ReadWord(sizeCode + 2) >> 6) & 7;
    const int y = rom.ReadWord(sizeCode);
    g.OffsetY = y == 0 ? 0 : 65536 - y;
    g.Empty = rom.ReadByte(sizeCode - 8);
    if (!g.Plausible()) {
        // Code that does not read as a grid would have the editor read and
        // write layer bytes beyond the game's table.
        if (!shown)
            s.Msg.ShowError(error);
        return real;
    }
    return g;
}
