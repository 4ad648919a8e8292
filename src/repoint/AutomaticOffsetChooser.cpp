/*
 * Searches from SearchStart() to the file's end, outside owned ranges; -1 means nothing fits.
 */
#include "repoint/AutomaticOffsetChooser.h"

#include "app/Session.h"
#include "repoint/FreeSpace.h"

RomOffset AutomaticOffsetChooser::ChooseOffset(int32_t byteCount, const QString&, QObject*) {
    return FindFreeSpace(S.Rom, SearchStart(S), S.Rom.FileSize, byteCount, SearchFreeByte(S), OwnedRanges(S));
}
