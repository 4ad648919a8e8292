#pragma once

#include <QGroupBox>
#include <array>
#include <functional>

class QPushButton;
class QSpinBox;
class Session;

// The count panel of the events page (TEventMengeFrame): how many people,
// warps, script triggers and signposts the map has, and "Events ändern".
// Its Tags are keys of the language section "EventMenge".
class TEventMengeFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit TEventMengeFrame(Session& session, QWidget* parent = nullptr);

    // Shows the working counts and disables "Events ändern".
    void LoadCounts();
    std::array<int, 4> Counts() const;
    void Relabel();

    // "Events ändern" was clicked.
    std::function<void()> ChangeRequested;

private:
    Session& S;
    std::array<QSpinBox*, 4> Numbers{};
    QPushButton* Cmd_EventsAendern = nullptr;
};
