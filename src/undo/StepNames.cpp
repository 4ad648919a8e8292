#include "undo/StepNames.h"

#include "app/Session.h"

namespace StepNames {
namespace {
constexpr const char* Section = "Verlauf";
} // namespace

QString Paint(Session& s) {
    return s.Texts(Section, "1", "Malen");
}
QString PaintPermissions(Session& s) {
    return s.Texts(Section, "26", "Bewegungsdaten malen");
}
QString Stamp(Session& s) {
    return s.Texts(Section, "2", "Stempeln");
}
QString Fill(Session& s) {
    return s.Texts(Section, "3", "Füllen");
}
QString Replace(Session& s) {
    return s.Texts(Section, "4", "Ersetzen");
}
QString Border(Session& s) {
    return s.Texts(Section, "5", "Rand ändern");
}
QString Paste(Session& s) {
    return s.Texts(Section, "16", "Einfügen");
}
QString Cut(Session& s) {
    return s.Texts(Section, "17", "Ausschneiden");
}
QString Delete(Session& s) {
    return s.Texts(Section, "18", "Löschen");
}
QString Move(Session& s) {
    return s.Texts(Section, "19", "Verschieben");
}
QString CopyMove(Session& s) {
    return s.Texts(Section, "22", "Kopieren und Einsetzen");
}
QString Flip(Session& s) {
    return s.Texts(Section, "23", "Spiegeln");
}
QString Tilesets(Session& s) {
    return s.Texts(Section, "6", "Tilesets ändern");
}
QString EditEvent(Session& s) {
    return s.Texts(Section, "7", "Event ändern");
}
QString MoveEvent(Session& s) {
    return s.Texts(Section, "8", "Event verschieben");
}
QString DeleteEvent(Session& s) {
    return s.Texts(Section, "9", "Event löschen");
}
QString EventCounts(Session& s) {
    return s.Texts(Section, "11", "Eventmenge ändern");
}
QString EditHeader(Session& s) {
    return s.Texts(Section, "12", "Header ändern");
}
QString EditMapScripts(Session& s) {
    return s.Texts(Section, "13", "MapScripts ändern");
}
QString EditConnections(Session& s) {
    return s.Texts(Section, "14", "Anbindungen ändern");
}
QString EditWildPokemon(Session& s) {
    return s.Texts(Section, "15", "WildePokemon ändern");
}
QString WithCells(Session& s, const QString& text, int cells) {
    const QString unit = cells == 1 ? s.Texts(Section, "25", "Feld") : s.Texts(Section, "24", "Felder");
    return text + " (" + QString::number(cells) + " " + unit + ")";
}
} // namespace StepNames
