#pragma once

#include <QString>

// A map's address, "Bank.Map" as the user types it and as the map list
// shows it in parentheses behind a map's name.
struct MapRef {
    int Bank = 255;
    int Map = 255;
    // Whether the text was two decimal integers joined by its first ".".
    bool Valid = false;

    QString Text() const { return QString::number(Bank) + "." + QString::number(Map); }

    // Splits at the first "."; both parts must be decimal integers (a sign
    // is allowed, so "-1.0" parses and is refused later as out of range).
    static MapRef Parse(const QString& text);
};

// The reference a map-list text carries: the text inside the parentheses
// that end it ("Route 101 (0.16)" gives "0.16"). The last pair is taken, so
// a name that itself holds parentheses still leads to its own map. A text
// without such an ending gives the text between its first "(" and the next
// ")", or the empty text.
QString RefOfNodeText(const QString& text);
// The name part of such a text: everything before the " (" of the reference.
QString NameOfNodeText(const QString& text);
