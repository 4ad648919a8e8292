#include "play/PlayProcedure.h"

#include "play/GameEngine.h"
#include "rom/UiText.h"

QString PlayPlace::Text() const {
    return QString("%1.%2 %3,%4").arg(Bank).arg(Map).arg(X).arg(Y);
}

PlayProcedure::PlayProcedure(GameEngine& engine) : Engine(engine) {}

void PlayProcedure::Start(const QByteArray& rom, const QByteArray& save, const PlayAddresses& addresses,
                          const PlayPlace& target) {
    Addresses = addresses;
    Destination = target;
    Booted = Entered = 0;
    Why = PlayFailure::None;
    Engine.SetSoundEnabled(false);
    if (!Engine.PowerOn(rom, save)) {
        Fail(PlayFailure::RomRefused);
        return;
    }
    CurrentPhase = PlayPhase::Booting;
}

void PlayProcedure::Fail(PlayFailure why) {
    Why = why;
    CurrentPhase = PlayPhase::Failed;
    Engine.SetKeys(0);
}

uint32_t PlayProcedure::SaveBlock1() const {
    // Where the game keeps it moving, only its pointer is to be trusted.
    return Addresses.SaveBlock1Pointer ? Engine.Read32(Addresses.SaveBlock1Pointer) : Addresses.SaveBlock1;
}

bool PlayProcedure::InOverworld() const {
    return Engine.Read32(Addresses.MainState + 4) == Addresses.OverworldCallback + 1;
}

PlayPlace PlayProcedure::Place() const {
    const uint32_t block = SaveBlock1();
    PlayPlace p;
    p.Bank = static_cast<int8_t>(Engine.Read8(block + 4));
    p.Map = static_cast<int8_t>(Engine.Read8(block + 5));
    p.X = static_cast<int16_t>(Engine.Read16(block + 0));
    p.Y = static_cast<int16_t>(Engine.Read16(block + 2));
    return p;
}

void PlayProcedure::Warp() {
    const uint32_t warp = Addresses.WarpDestination;
    Engine.Write8(warp + 0, static_cast<uint8_t>(Destination.Bank));
    Engine.Write8(warp + 1, static_cast<uint8_t>(Destination.Map));
    Engine.Write8(warp + 2, 0xFF); // no warp: the game uses x and y
    Engine.Write8(warp + 3, 0);
    Engine.Write16(warp + 4, static_cast<uint16_t>(Destination.X));
    Engine.Write16(warp + 6, static_cast<uint16_t>(Destination.Y));
    const uint32_t block = SaveBlock1();
    for (uint32_t i = 0; i < 8; ++i)
        Engine.Write8(Addresses.LastUsedWarp + i, static_cast<uint8_t>(Engine.Read8(block + 4 + i)));
    for (uint32_t i = 0; i < 8; ++i)
        Engine.Write8(block + 4 + i, static_cast<uint8_t>(Engine.Read8(warp + i)));
    Engine.Write16(block + 0, static_cast<uint16_t>(Destination.X));
    Engine.Write16(block + 2, static_cast<uint16_t>(Destination.Y));
    Engine.Write32(Addresses.MainState + 4, Addresses.LoadMapCallback + 1);
    Entered = 0;
    CurrentPhase = PlayPhase::Entering;
}

void PlayProcedure::Step() {
    switch (CurrentPhase) {
    case PlayPhase::Off:
    case PlayPhase::Failed:
        return;
    case PlayPhase::Booting:
        Engine.SetKeys(Booted % PressEvery < 2 ? KeyBit(GameKey::A) : 0);
        Engine.RunFrame();
        ++Booted;
        if (InOverworld()) {
            Engine.SetKeys(0);
            Warp();
        } else if (Booted >= BootFrameLimit) {
            Fail(PlayFailure::NoOverworld);
        }
        return;
    case PlayPhase::Entering: {
        Engine.SetKeys(0);
        Engine.RunFrame();
        ++Entered;
        const PlayPlace now = Place();
        if (InOverworld() && now.Bank == Destination.Bank && now.Map == Destination.Map) {
            CurrentPhase = PlayPhase::Running;
        } else if (Entered >= EnterFrameLimit) {
            Fail(PlayFailure::MapNotEntered);
        }
        return;
    }
    case PlayPhase::Running:
        Engine.SetKeys(PlayerKeys);
        Engine.RunFrame();
        return;
    }
}

PlayPhase PlayProcedure::RunUntilEntered() {
    while (CurrentPhase == PlayPhase::Booting || CurrentPhase == PlayPhase::Entering)
        Step();
    return CurrentPhase;
}

void PlayProcedure::EnterAgain(const PlayPlace& target) {
    if (CurrentPhase != PlayPhase::Running && CurrentPhase != PlayPhase::Entering)
        return;
    Destination = target;
    Engine.SetSoundEnabled(false);
    // Only from the overworld: the game may be in a menu or a fade just now.
    if (InOverworld())
        Warp();
    else {
        Booted = 0;
        CurrentPhase = PlayPhase::Booting;
    }
}

QString PlayFailureText(PlayFailure why, const PlayPlace& target, const UiText& texts) {
    switch (why) {
    case PlayFailure::None:
        break;
    case PlayFailure::RomRefused:
        return texts("ImSpiel", "6", "Der Emulator nimmt diese ROM nicht an.");
    case PlayFailure::NoOverworld:
        return texts("ImSpiel", "7",
                     "Das Spiel ist nach %1 Bildern nicht in der Oberwelt angekommen. Führt der "
                     "Spielstand ins Spiel (und nicht in ein neues Spiel)?")
            .arg(PlayProcedure::BootFrameLimit);
    case PlayFailure::MapNotEntered:
        return texts("ImSpiel", "8", "Das Spiel hat die Map %1 nicht geladen.")
            .arg(QString("%1.%2").arg(target.Bank).arg(target.Map));
    }
    return {};
}
