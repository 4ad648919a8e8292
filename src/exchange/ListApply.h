#pragma once

#include <QString>

// Where a field of a list of records in the dump points: "connections.list[2].mapNum"
// is list "connections.list", record 2, key "mapNum".
struct ListField {
    QString List;
    int Index = -1; // -1: not a field of a record
    QString Key;

    // Splits field when it lies in list (the part before the index).
    static ListField Of(const QString& field, const QString& list);
    bool IsRecordField() const { return Index >= 0; }
};
