#pragma once

#include "repoint/TableRelocation.h"

#include <QString>
#include <optional>

class QObject;
class Session;

// The commands of "Tabellen verschieben" and the map page's "Neue Bank
// erstellen": each asks for its numbers with an input box, then moves the
// table (or creates the bank) with a place asked for. A cancelled input box
// cancels the command; a text that is not a whole number is refused.
namespace TableMoveCommands {

bool MoveBankTableCommand(Session& session, QObject* owner = nullptr);
bool MoveMapListCommand(Session& session, QObject* owner = nullptr);
bool MoveFooterTableCommand(Session& session, QObject* owner = nullptr);
bool MoveWildTableCommand(Session& session, QObject* owner = nullptr);
// Creates a bank in the first reserved bank-table entry and rebuilds the
// map list when it was made.
bool CreateBankCommand(Session& session, QObject* owner = nullptr);

// A typed count or bank number: a whole number of at least 0, in 64 bits.
std::optional<int64_t> ParseWholeNumber(const QString& text);

// "name moved to $offset, n reserved entries", for the status bar and the
// command line.
QString MovedText(Session& session, TableRelocation::Table table, int bank);

} // namespace TableMoveCommands
