#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <array>
#include <cstdint>

class Session;
class TRom;

// A colour as the game stores it: 5 bits each of red (0-4), green (5-9) and
// blue (10-14); bit 15 carries nothing.
using GbaColor = uint16_t;
// A colour as the editor draws it: byte 0 red, byte 1 green, byte 2 blue,
// byte 3 zero.
using RgbColor = uint32_t;

constexpr int RgbRed(RgbColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int RgbGreen(RgbColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int RgbBlue(RgbColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr RgbColor MakeRgb(int r, int g, int b) {
    return static_cast<RgbColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// One full set of background colours: 16 palettes of 16 colours. Colour c of
// palette p is Colors[p * 16 + c]. Which palettes are filled from where is up
// to the owner (tilesets, world map, sprites); this class only converts,
// reads and writes.
//
// Palette numbers are 0-15 and first..last is inclusive; an empty range
// (last below first) does nothing, and so does a range outside 0-15.
class TPalette {
public:
    std::array<RgbColor, 256> Colors{};

    static RgbColor GbaToColor(GbaColor g);
    static GbaColor ColorToGba(RgbColor c);

    // The ROM keeps a run of palettes contiguously, palette k at base + k * 32.
    void ReadFromRom(TRom& rom, RomOffset base, int first, int last);
    // Reads at offset itself (not shifted by first), for runs that do not
    // begin with palette 0.
    void ReadFromRomAt(TRom& rom, RomOffset offset, int first, int last);
    void WriteToRom(TRom& rom, RomOffset base, int first, int last) const;

    // The file format follows the last four characters of the path: ".pal",
    // ".act", ".gpl" or ".tpl" (case as written). The range's palettes go to
    // or come from the start of the file. False when the file was refused or
    // could not be read or written (the user has been told).
    bool LoadFromFile(Session& session, const QString& path, int first, int last);
    bool SaveToFile(Session& session, const QString& path, int first, int last) const;

    // number -1 is the whole set, 0-15 one palette (the file name is then
    // preset to "Pal" + number). False when cancelled or failed.
    bool LoadWithDialog(Session& session, int number);
    bool SaveWithDialog(Session& session, int number) const;

    static const QString& FileFilter();
};
