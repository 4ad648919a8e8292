#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class Session;

// The "mapScripts" part of a map object given to apply: entries are edited,
// added and removed as the header page's map-script group does. The page
// edits the first record of a type-2/4 table; so does apply.
namespace MapScriptApply {
bool Owns(const QString& field);
void Check(Session& session, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems);
void Write(Session& session, const QJsonObject& wantedMap);
} // namespace MapScriptApply
