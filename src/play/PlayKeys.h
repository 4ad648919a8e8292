#pragma once

#include "play/GameEngine.h"

#include <QHash>
#include <optional>

class ProfileReader;

// Which keyboard key plays which button: arrows, X = A, Z = B, Enter =
// Start, Backspace = Select, A = L, S = R, each settable as
// "ImSpielTaste<Button>" (a key name such as "X" or "Return") in the
// settings.
class PlayKeys {
public:
    explicit PlayKeys(ProfileReader& profile);
    std::optional<GameKey> ButtonOf(int qtKey) const;

private:
    QHash<int, GameKey> Buttons;
};
