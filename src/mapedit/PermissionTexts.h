#pragma once

#include <QStringList>

class Session;

// The descriptions of the 64 movement permission values ("Werte"), shown in
// the status bar over the "Geh Daten" page.
namespace PermissionTexts {
// What the list holds before a language is applied: a few known values and
// "NN=???" for the rest.
QStringList BuiltIn();
// Refills the session's list from the language now open: section
// "GehDaten", key = the value as two hex digits, default "???". Without an
// open language file the built-in texts stay.
void Refill(Session& session);
// The text of a value, or an empty text outside 0 .. 63.
QString Of(const Session& session, int value);
} // namespace PermissionTexts
