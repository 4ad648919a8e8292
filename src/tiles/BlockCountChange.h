#pragma once

#include <QString>

class QObject;
class Session;

// "Blöcke" → "Anzahl ändern": the number of blocks of the secondary tileset.
namespace BlockCountChange {

// The largest count the secondary may have: 1024 - Teil1Bloecke.
int MaxCount(Session& session);

// Sets the count to c (1 .. MaxCount). Growing moves the blocks and their
// behaviours to a new place (the new ones zero) and frees the old one unless
// another tileset uses it; shrinking frees the records behind the new count
// unless they are shared. When maps still use blocks that would go, it first
// asks, naming them. False when nothing changed.
bool Apply(Session& session, int count, QObject* owner = nullptr);

// The input box, then Apply. An answer that is no number, or out of range,
// is refused before anything is written.
bool AskAndApply(Session& session, QObject* owner = nullptr);

} // namespace BlockCountChange
