#pragma once

#include "play/PlayAddresses.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class GameEngine;
class UiText;

// A map and a cell of it.
struct PlayPlace {
    int Bank = 0;
    int Map = 0;
    int X = 0;
    int Y = 0;
    bool operator==(const PlayPlace&) const = default;
    QString Text() const; // "BANK.MAP X,Y"
};

enum class PlayPhase { Off, Booting, Entering, Running, Failed };
enum class PlayFailure { None, RomRefused, NoOverworld, MapNotEntered };

// Brings the game from power-on to the player standing on a chosen cell,
// with the game's own code only: A is pressed every few frames until the
// game runs its overworld, then the destination is written the way the game
// itself warps and its map loader does the rest. Frame by frame, so that a
// window can spread the work over its event loop and a command can run it
// straight through.
class PlayProcedure {
public:
    static constexpr int BootFrameLimit = 3000;
    static constexpr int EnterFrameLimit = 600;
    static constexpr int PressEvery = 8; // A is held for the first two frames of each eight

    explicit PlayProcedure(GameEngine& engine);

    // Powers on (step 3 begins); the phase is Failed when the engine refuses the image.
    void Start(const QByteArray& rom, const QByteArray& save, const PlayAddresses& addresses,
               const PlayPlace& target);
    // One frame of the current phase.
    void Step();
    // Steps until the map was entered or the procedure failed.
    PlayPhase RunUntilEntered();
    // Enters target again in the running game (step 4 alone).
    void EnterAgain(const PlayPlace& target);
    // The keys the player holds; they reach the game only once the map was entered.
    void SetPlayerKeys(uint32_t keys) { PlayerKeys = keys; }

    PlayPhase Phase() const { return CurrentPhase; }
    PlayFailure Failure() const { return Why; }
    // Frames spent in the phases before Running.
    int BootFrames() const { return Booted; }
    int EnterFrames() const { return Entered; }
    // Where the game says the player is: the location and position of save block 1.
    PlayPlace Place() const;
    const PlayPlace& Target() const { return Destination; }

private:
    uint32_t SaveBlock1() const;
    bool InOverworld() const;
    void Warp();
    void Fail(PlayFailure why);

    GameEngine& Engine;
    PlayAddresses Addresses;
    PlayPlace Destination;
    PlayPhase CurrentPhase = PlayPhase::Off;
    PlayFailure Why = PlayFailure::None;
    uint32_t PlayerKeys = 0;
    int Booted = 0;
    int Entered = 0;
};

// What the user reads when the procedure failed.
QString PlayFailureText(PlayFailure why, const PlayPlace& target, const UiText& texts);
