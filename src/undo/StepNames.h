#pragma once

#include <QString>

class Session;

// The names of the steps, as the undo and redo items and the history
// window show them ("Rückgängig: Füllen").
namespace StepNames {
QString Paint(Session& session);
QString PaintPermissions(Session& session);
QString Stamp(Session& session);
QString Fill(Session& session);
QString Replace(Session& session);
QString Border(Session& session);
QString Paste(Session& session);
QString Cut(Session& session);
QString Delete(Session& session);
QString Move(Session& session);
QString CopyMove(Session& session);
QString Flip(Session& session);
QString Tilesets(Session& session);
QString EditEvent(Session& session);
QString MoveEvent(Session& session);
QString DeleteEvent(Session& session);
QString EventCounts(Session& session);
QString EditHeader(Session& session);
QString EditMapScripts(Session& session);
QString EditConnections(Session& session);
QString EditWildPokemon(Session& session);
// A step's name with the number of cells it changed: "Füllen (40 Felder)".
QString WithCells(Session& session, const QString& text, int cells);
} // namespace StepNames
