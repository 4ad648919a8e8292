#include "maps/LayoutNotesPanel.h"

#include "app/Session.h"
#include "app/ShellWindow.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* NoteOn(ShellWindow& window, int page, const char* name) {
    auto* label = new QLabel(window.Pages()->widget(page));
    label->setObjectName(name);
    label->setWordWrap(true);
    label->hide();
    // Above whatever else the page holds.
    window.PageLayout(page)->insertWidget(0, label);
    return label;
}
} // namespace

LayoutNotesPanel::LayoutNotesPanel(Session& session, ShellWindow& window)
    : QObject(&window), S(session) {
    setObjectName("LayoutNotesPanel");
    Lbl_LayoutOhneEvents = NoteOn(window, ShellWindow::PageEvents, "Lbl_LayoutOhneEvents");
    Lbl_LayoutOhneWildePokemon =
        NoteOn(window, ShellWindow::PageWildePokemon, "Lbl_LayoutOhneWildePokemon");
    Relabel();
}

void LayoutNotesPanel::Relabel() {
    Lbl_LayoutOhneEvents->setText(S.Texts(
        "Allgemein", "965", "Ein Layout ohne Map hat keine Events: sie gehören zum Header einer Map."));
    Lbl_LayoutOhneWildePokemon->setText(
        S.Texts("Allgemein", "966", "Ein Layout ohne Map hat keine WildePokemon: sie gehören zu einer Map."));
}

void LayoutNotesPanel::Show(bool shown) {
    Lbl_LayoutOhneEvents->setVisible(shown);
    Lbl_LayoutOhneWildePokemon->setVisible(shown);
}

LayoutNotesPanel* LayoutNotesPanel::Install(ShellWindow& window) {
    auto* panel = new LayoutNotesPanel(window.S, window);
    ChainHook(window.S.MapUi.ShowSlot,
              [panel](MapSlotState state) { panel->Show(state == MapSlotState::Layout); });
    connect(&window, &ShellWindow::RomUnloaded, panel, [panel] { panel->Show(false); });
    connect(&window, &ShellWindow::LanguageChanged, panel, &LayoutNotesPanel::Relabel);
    return panel;
}
