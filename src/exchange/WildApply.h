#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class Session;

// The "wild" part of a map object given to apply: rates, levels and species
// of the map's first entry as the wild page edits them, and categories that
// come or go (or a first entry for a map without one) laid out anew as
// "Neue WildePokes erstellen" does, through the repoint service.
namespace WildApply {
bool Owns(const QString& field);
void Check(Session& session, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems);
// Gives the map the wanted categories; false (with the reason) when that
// could not be written.
bool WriteCategories(Session& session, const QJsonObject& wantedMap, QString& error);
void WriteField(Session& session, const QString& field, const QJsonValue& want);
} // namespace WildApply
