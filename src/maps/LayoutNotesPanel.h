#pragma once

#include <QObject>

class QLabel;
class Session;
class ShellWindow;

// While a layout is open without a map, the events and wild Pokémon pages
// say that a layout has none (the header page says so itself).
class LayoutNotesPanel : public QObject {
    Q_OBJECT
public:
    static LayoutNotesPanel* Install(ShellWindow& window);
    void Relabel();

private:
    LayoutNotesPanel(Session& session, ShellWindow& window);
    void Show(bool shown);

    Session& S;
    QLabel* Lbl_LayoutOhneEvents = nullptr;
    QLabel* Lbl_LayoutOhneWildePokemon = nullptr;
};
