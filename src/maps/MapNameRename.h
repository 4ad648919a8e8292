#pragma once

#include <QByteArray>

class QObject;
class Session;

// "Namen andern": writes a map name into the ROM's map-name table in the
// game's encoding, moving it when it grows.
namespace MapNameRename {
// The bytes name number index takes in the ROM: up to its 0xFF, at most
// MapNames::MaxNameBytes. -1 when the entry leads to no name or no 0xFF
// lies within that bound (such a name is never written over or freed).
int StoredNameLength(Session& session, int index);

// Writes the game bytes newName (without the 0xFF) as name number index.
// A name no longer than the old one is written in place; a longer one gets
// a new place of newName + 2 bytes and every entry that shares the name
// follows it. A name that other maps than the open one show asks first,
// naming them (No writes nothing). A name other entries share asks first whether they are to be
// renamed too (No gives this entry a copy of its own). False when nothing
// was written: cancelled, or the entry leads to no name (said in a message).
bool RenameMapName(Session& session, int index, const QByteArray& newName, QObject* owner = nullptr);
} // namespace MapNameRename
