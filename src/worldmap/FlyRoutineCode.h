#pragma once

#include <QByteArray>
#include <cstdint>

// The THUMB routines the editor installs in place of the game functions that
// decide whether a map name can be flown to or is shown, and where the
// cursor of an upper-layer name sits. They read editable tables instead of
// the game's fixed lists. The bytes are written unchanged and then patched at
// the offsets below (table sizes, pointers, calls into the game).
namespace FlyRoutineCode {

// Emerald: the flag of map name v from a table (0: none, 0xFFFF: route,
// otherwise the flag decides between "can fly" and "cannot fly").
QByteArray EmeraldFlags();
constexpr int EmeraldCountByte = 8; // the compare with the number of entries
constexpr int EmeraldTablePointer = 68;
constexpr int EmeraldFlagGetPointer = 72;
constexpr int EmeraldNoneWord = 76;

// FireRed/LeafGreen lower layer (names from 0x58), with the game's own rule
// for name 0x63, which is shown only with the region map's fly permission.
QByteArray FrlgLowerFlags();
constexpr int FrlgLowerCountByte = 10;
constexpr int FrlgLowerTablePointer = 100;
constexpr int FrlgLowerFlagGetPointer = 104;
constexpr int FrlgLowerRegionMapPointer = 108;
constexpr int FrlgLowerPermissionOffset = 112;
constexpr int FrlgLowerNoneWord = 116;
constexpr int FrlgLowerTable = 120;

// FireRed/LeafGreen upper layer (names from 0x7E).
QByteArray FrlgUpperFlags();
constexpr int FrlgUpperCountByte = 10;
constexpr int FrlgUpperTablePointer = 68;
constexpr int FrlgUpperFlagGetPointer = 72;
constexpr int FrlgUpperNoneWord = 76;
constexpr int FrlgUpperTable = 80;

// FireRed/LeafGreen upper-layer cursor positions (names from 0x66): a table
// entry (x, y) places the cursor, 0xFF 0xFF leaves it to the game.
QByteArray FrlgPositions();
constexpr int FrlgPositionsCountByte = 12;
// The calls into the game, relative to g, the function that gives the
// player's current map name.
constexpr int FrlgPositionsCallCurrent = 2;  // g
constexpr int FrlgPositionsCallDefault = 42; // g + 0x28: the game's own cursor position
constexpr int FrlgPositionsCallRegion = 46;  // g - 0x2CE0: which region map is shown
constexpr int FrlgPositionsCallSection = 66; // g + 0x664: the name under the cursor
constexpr int FrlgPositionsTablePointer = 84;
constexpr int FrlgPositionsCursorPointer = 88; // and again at 92
constexpr int FrlgPositionsTable = 96;

// The 32-bit THUMB BL at source that calls target (file offsets or addresses
// alike): the low half first, as it is stored.
uint32_t EncodeBl(int64_t source, int64_t target);
// The target of the BL whose halves are h1, h2 at source; -1 when the two
// halves are not a BL.
int64_t DecodeBl(int64_t source, uint16_t h1, uint16_t h2);

} // namespace FlyRoutineCode
