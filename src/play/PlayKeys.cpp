#include "play/PlayKeys.h"

#include "rom/ProfileReader.h"

#include <QKeySequence>

PlayKeys::PlayKeys(ProfileReader& profile) {
    const struct {
        const char* Name;
        GameKey Button;
        const char* Default;
    } keys[] = {
        {"A", GameKey::A, "X"},
        {"B", GameKey::B, "Z"},
        {"Start", GameKey::Start, "Return"},
        {"Select", GameKey::Select, "Backspace"},
        {"L", GameKey::L, "A"},
        {"R", GameKey::R, "S"},
        {"Hoch", GameKey::Up, "Up"},
        {"Runter", GameKey::Down, "Down"},
        {"Links", GameKey::Left, "Left"},
        {"Rechts", GameKey::Right, "Right"},
    };
    for (const auto& k : keys) {
        const QString text = profile.ReadProfileString(QString("ImSpielTaste") + k.Name,
                                                       ProfileSectionKind::Settings, k.Default);
        QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        if (sequence.isEmpty())
            sequence = QKeySequence::fromString(k.Default, QKeySequence::PortableText);
        Buttons.insert(sequence[0].key(), k.Button);
    }
    // The keypad's Enter starts as well as the main one.
    if (Buttons.value(Qt::Key_Return, GameKey::A) == GameKey::Start && !Buttons.contains(Qt::Key_Enter))
        Buttons.insert(Qt::Key_Enter, GameKey::Start);
}

std::optional<GameKey> PlayKeys::ButtonOf(int qtKey) const {
    const auto found = Buttons.find(qtKey);
    if (found == Buttons.end())
        return std::nullopt;
    return *found;
}
