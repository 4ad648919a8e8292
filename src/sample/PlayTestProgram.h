#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <cstdint>

// Where the test game keeps what the play procedure reads and writes: the
// same structures as the real games (main state with its callback at +4, a
// pointer to save block 1, the pending and the last warp, the loaded map's
// header copy) at addresses of its own. Callbacks are even ROM addresses.
struct PlayTestLayout {
    uint32_t MainState = 0;
    uint32_t SaveBlock1Pointer = 0;
    uint32_t SaveBlock1 = 0; // where the pointer leads
    uint32_t WarpDestination = 0;
    uint32_t LastUsedWarp = 0;
    uint32_t CurrentMapHeader = 0;
    uint32_t LoadMapCallback = 0;
    uint32_t OverworldCallback = 0;
    uint32_t NewGameCallback = 0; // where a save without SaveMagic leads: it never reaches the overworld
};

// A tiny game the builder puts between the cartridge header and the code
// area, so that every synthetic image runs. It behaves like the real games
// where the play procedure touches them:
// - a title screen waits for A; a battery save that starts with SaveMagic
//   continues at the location stored in it (load-map callback, then the
//   overworld), any other save starts a "new game" that never gets there;
// - the load-map callback copies the header of the map named by save
//   block 1's location (bank table read through the pointer the editor keeps
//   up to date), loads the layout's two tilesets (tiles, palettes 0-5 and
//   6-12, blocks; the Emerald layout) and shows, after a short fade, the
//   15 x 10 cells around the player with the blocks' two layers, the 2 x 2
//   border outside the map, and the player as a white square;
// - the overworld callback walks one cell per press of an arrow key.
class PlayTestProgram {
public:
    static constexpr RomOffset Start = 0xC0; // where the header's first branch leads
    static constexpr int LoadFrames = 12;    // frames from the load-map callback to the overworld
    static constexpr char SaveMagic[] = "TOLBSAVE";

    // bankTablePlace: the ROM offset of the pointer to the map bank table.
    explicit PlayTestProgram(RomOffset bankTablePlace);

    const QByteArray& Code() const { return Bytes; }
    const PlayTestLayout& Layout() const { return Addresses; }
    // The layout every image's game has (it does not depend on the tables).
    static PlayTestLayout StandardLayout();

    // A 128 KiB battery save that continues at bank.map, cell x, y.
    static QByteArray Save(int bank, int map, int x, int y);

private:
    QByteArray Bytes;
    PlayTestLayout Addresses;
};
