#pragma once

class Session;

// The events of the open map as the edit history keeps them: the records
// and counts of the four tables and the fly positions, without where they
// lie in the ROM (that only a write to the ROM changes, and such a write
// ends what can be undone).
namespace EventUndo {
void Install(Session& session);
// Merge keys: one drag is one step, edits of one record in a row are one.
int DragKey(int drag);
int RecordKey(int kind, int record);
} // namespace EventUndo
