#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class Session;

// The "connections" part of a map object given to apply: the records are
// edited, added and removed as the connection window does, and saved as its
// save prompt saves them (a longer list moves through the repoint service).
namespace ConnectionApply {
bool Owns(const QString& field);
void Check(Session& session, const QString& field, const QJsonValue& want, const QJsonObject& wantedMap,
           QStringList& problems);
// Gives the open map the wanted records (in memory, marked as changed).
void Write(Session& session, const QJsonObject& wantedMap);
} // namespace ConnectionApply
