/*
 * Shows the open map's four event counts in spin boxes and passes on the wish to change them,
 * without changing the map itself. LoadCounts fills the boxes from the working header, a changed
 * box enables the button, and the button calls ChangeRequested, after which Counts gives the
 * wanted numbers. Box, row and header count are matched by index alone, so their orders must stay
 * the same.
 */
#include "events/EventMengeFrame.h"

#include "app/Session.h"
#include "events/EventFrame.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {
struct CountRow {
    const char* Name;
    int Tag;
    const char* Caption;
};
// In the order of the event header's counts.
constexpr CountRow Rows[] = {{"PeopNum", 1, "Personen:"},
                             {"WarpNum", 2, "Warps:"},
                             {"ScriptNum", 3, "Scripts:"},
                             {"SignNum", 4, "Signposts:"}};
} // namespace

TEventMengeFrame::TEventMengeFrame(Session& session, QWidget* parent) : QGroupBox(parent), S(session) {
    setObjectName("TEventMengeFrame");
    setProperty("tag", 6);
    setProperty("caption", "Eventmenge");
    auto* form = new QFormLayout(this);
    for (size_t i = 0; i < Numbers.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("Lbl_") + Rows[i].Name);
        label->setProperty("tag", Rows[i].Tag);
        label->setProperty("caption", QString::fromUtf8(Rows[i].Caption));
        Numbers[i] = new QSpinBox(this);
        Numbers[i]->setObjectName(Rows[i].Name);
        // The header holds each count in one byte.
        Numbers[i]->setRange(0, 255);
        form->addRow(label, Numbers[i]);
        // The button does not exist yet, but the lambda reads the member only when it runs, and no
        // box changes its value before the button is made.
        connect(Numbers[i], &QSpinBox::valueChanged, this, [this] { Cmd_EventsAendern->setEnabled(true); });
    }
    Cmd_EventsAendern = new QPushButton(this);
    Cmd_EventsAendern->setObjectName("Cmd_EventsAendern");
    Cmd_EventsAendern->setProperty("tag", 5);
    Cmd_EventsAendern->setProperty("caption", QString::fromUtf8("Events ändern"));
    form->addRow(Cmd_EventsAendern);
    connect(Cmd_EventsAendern, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so a click without a handler does nothing.
        if (ChangeRequested)
            ChangeRequested();
    });
    Relabel();
    // Comes last because it uses both the boxes and the button.
    LoadCounts();
}

void TEventMengeFrame::LoadCounts() {
    const auto& counts = S.LoadedMap.Events.WorkingEventHeader.Counts;
    for (size_t i = 0; i < Numbers.size(); ++i)
        Numbers[i]->setValue(counts[i]);
    // Must follow the loop: setValue emits valueChanged when a count differs, say 0 to 3, and that
    // enables the button.
    Cmd_EventsAendern->setEnabled(false);
}

std::array<int, 4> TEventMengeFrame::Counts() const {
    std::array<int, 4> counts{};
    for (size_t i = 0; i < Numbers.size(); ++i)
        counts[i] = Numbers[i]->value();
    return counts;
}

void TEventMengeFrame::Relabel() {
    RelabelByTag(S, this, "EventMenge");
}
