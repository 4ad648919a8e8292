#pragma once

class Session;

// How the editor writes a finished action to the ROM file: the one atomic
// commit of the ROM layer, with the questions and messages a user needs
// around it.
namespace RomCommit {
// Installs the committer into the session's ROM.
void Install(Session& session);
// Commits the pending writes in place. When another program changed the
// file since it was opened, asks: overwrite it ("Ja"), reload it ("Nein":
// this action's writes are dropped and the ROM is read again) or write
// nothing ("Abbrechen"). A failed commit says why and that the file is as it
// was. False when nothing was written.
bool CommitPending(Session& session);
} // namespace RomCommit
