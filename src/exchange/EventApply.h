#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class Session;

// The "events" part of a map object given to apply: record fields go into
// the records as the events page puts them, lists of another length change
// the counts as the count panel does (the ROM takes that at once), and the
// counts and table places only say what the lists and the ROM hold.
namespace EventApply {

// Whether a field of the dump ("events.objects[2].x") is one of the events.
bool Owns(const QString& field);

// Checks one difference (have and want as the dump and the input hold
// them); wantedMap is the whole input object, for the fields checked
// together. Problems name the field.
void Check(Session& session, const QString& field, const QJsonValue& have, const QJsonValue& want,
           const QJsonObject& wantedMap, QStringList& problems);

// Gives the tables the lengths of the wanted lists; false (with the
// reason) when the move through the repoint service could not be made.
bool WriteCounts(Session& session, const QJsonObject& wantedMap, QString& error);

// One record field into the records.
void WriteField(Session& session, const QString& field, const QJsonValue& want);

} // namespace EventApply
