#pragma once

class QObject;
class Session;

// The pending-changes prompts. Each gives true when the caller may go on;
// force saves without asking.
namespace SavePrompts {
bool AskSaveMap(Session& session, QObject* owner, bool force);
bool AskSaveConnections(Session& session, QObject* owner, bool force);
bool AskSaveWildPokemon(Session& session, QObject* owner, bool force);
bool AskSaveWorldMap(Session& session, QObject* owner, bool force);
} // namespace SavePrompts
