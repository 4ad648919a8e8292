#pragma once

#include "rom/RomTypes.h"

#include <QByteArray>
#include <array>
#include <cstdint>

// The event records of a map as the ROM holds them. Every byte of a record
// has a field, the unknown ones included, so a record read and written back
// is byte for byte what it was. Script pointers are kept as the 32 bits
// stored (the panels write them as RomPointer values).

// Kinds of events; the number also picks the kind's mark on the canvas.
enum class EventKind : int { Warp = 0, Signpost = 1, Person = 2, Script = 3, FlugPos = 4, None = 5 };

// Where the map header's event pointer points: four counts and four tables.
struct EventHeader {
    static constexpr int Size = 20;
    std::array<uint8_t, 4> Counts{};       // people, warps, script triggers, signposts
    std::array<RomOffset, 4> Tables{};     // low 24 bits of the four pointers
    std::array<uint32_t, 4> RawPointers{}; // the 32 bits as read, for exact write-back
    std::array<uint8_t, 4> RawCounts{};    // the counts as read (0xFF is read as 0)

    int Sum() const { return Counts[0] + Counts[1] + Counts[2] + Counts[3]; }
    // Counts of 0xFF are taken as 0, pointers cut to 24 bits.
    static EventHeader FromBytes(const QByteArray& bytes);
    // Every pointer as offset OR 0x08000000; a pointer that still leads where
    // the one read did, and a count that is still the one read, keep the
    // bytes read (the games store empty tables as 0, and an unedited map
    // must save byte for byte as it was).
    QByteArray ToBytes() const;

    bool operator==(const EventHeader&) const = default;
};

struct PeopleEvent {
    static constexpr int Size = 24;
    uint8_t Number = 0;       // 0 person number
    uint8_t Picture = 0;      // 1 overworld sprite
    uint8_t Unknown1 = 0;     // 2
    uint8_t Unknown2 = 0;     // 3
    int16_t X = 0;            // 4
    int16_t Y = 0;            // 6
    uint8_t Unknown3 = 0;     // 8 (the game's elevation)
    uint8_t MovementType = 0; // 9
    uint8_t Movement = 0;     // 10 range nibbles
    uint8_t Unknown4 = 0;     // 11
    uint8_t Trainer = 0;      // 12
    uint8_t Unknown5 = 0;     // 13
    uint16_t ViewRange = 0;   // 14, or the berry tree number
    uint32_t Script = 0;      // 16
    uint16_t PersonId = 0;    // 20 (the flag that hides the person)
    uint8_t Unknown6 = 0;     // 22
    uint8_t Unknown7 = 0;     // 23

    static PeopleEvent FromBytes(const uint8_t* b);
    void ToBytes(uint8_t* b) const;

    bool operator==(const PeopleEvent&) const = default;
};

struct WarpEvent {
    static constexpr int Size = 8;
    int16_t X = 0;
    int16_t Y = 0;
    uint8_t Unknown = 0;    // 4 (the game's elevation)
    uint8_t TargetWarp = 0; // 5
    uint8_t TargetMap = 0;  // 6
    uint8_t TargetBank = 0; // 7

    static WarpEvent FromBytes(const uint8_t* b);
    void ToBytes(uint8_t* b) const;

    bool operator==(const WarpEvent&) const = default;
};

struct ScriptEvent {
    static constexpr int Size = 16;
    int16_t X = 0;
    int16_t Y = 0;
    uint16_t Unknown1 = 0; // 4
    uint16_t Var = 0;      // 6
    uint16_t Value = 0;    // 8
    uint8_t Unknown2 = 0;  // 10
    uint8_t Unknown3 = 0;  // 11
    uint32_t Script = 0;   // 12

    static ScriptEvent FromBytes(const uint8_t* b);
    void ToBytes(uint8_t* b) const;

    bool operator==(const ScriptEvent&) const = default;
};

struct SignpostEvent {
    static constexpr int Size = 12;
    int16_t X = 0;
    int16_t Y = 0;
    uint8_t Level = 0;    // 4 talking level
    uint8_t Type = 0;     // 5
    uint8_t Unknown2 = 0; // 6
    uint8_t Unknown3 = 0; // 7
    uint32_t Payload = 0; // 8, read by type

    static SignpostEvent FromBytes(const uint8_t* b);
    void ToBytes(uint8_t* b) const;

    bool operator==(const SignpostEvent&) const = default;
};

struct FlugPosEntry {
    static constexpr int Size = 8;
    uint8_t Bank = 0;
    uint8_t Map = 0;
    int16_t X = 0;
    int16_t Y = 0;
    uint16_t Unknown = 0; // the table ends at the first entry where this is not 0

    static FlugPosEntry FromBytes(const uint8_t* b);
    void ToBytes(uint8_t* b) const;

    bool operator==(const FlugPosEntry&) const = default;
};

// How a family reads a signpost's payload.
enum class SignpostLayout { Script, HiddenItem, SecretBase };
SignpostLayout LayoutOf(GameFamily family, int type);
