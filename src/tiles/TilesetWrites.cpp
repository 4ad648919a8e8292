/*
 * Holds the steps that operations moving or rewriting tileset data have in common: getting an
 * aligned place, freeing the old one, naming the other tilesets affected and redrawing. Whether
 * data may be freed is decided by TilesetShares from the headers in the ROM. Redrawing runs from
 * the block images to the map picture and then the permissions.
 */
#include "tiles/TilesetWrites.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/TilesetLoader.h"
#include "repoint/FreeSpace.h"
#include "rom/Conversions.h"
#include "tiles/TilesetSide.h"

namespace TilesetWrites {

bool AskForAlignedOffset(Session& s, int32_t byteCount, int alignment, RomOffset& offset,
                         const QString& caption, const QString& cancelText, QObject* owner) {
    if (!AskForOffset(s, byteCount, offset, caption, cancelText, owner))
        return false;
    // With alignment 4, $800002 leaves a remainder of 2 and is refused; with alignment 2 it
    // passes. An alignment of 1 or less skips the test.
    if (alignment > 1 && offset % alignment != 0) {
        s.Msg.ShowError(s.Texts("BlockEditorForm", "130990",
                                "Das Spiel liest diese Daten nur an einem Offset, der ein Vielfaches von "
                                "dieser Zahl ist:") +
                            " " + QString::number(alignment) + " ($" + Hex6(offset) + ")",
                        owner);
        s.Msg.ShowInfo(cancelText, owner);
        // Replaces the refused place, so that the caller's variable does not keep an offset that
        // looks usable.
        offset = -1;
        return false;
    }
    return true;
}

bool FreeUnlessShared(Session& s, const TilesetSide& side, TilesetShares::Part part, RomOffset start,
                      int length) {
    if (start == 0 || length <= 0)
        return false;
    // One foreign pointer anywhere in the range keeps the whole range. The side's own header is
    // skipped by its offset, so it makes no difference whether it already points to the new place.
    if (!TilesetShares::OthersUsing(s, side.HeaderOffset(), part, start, length).empty())
        return false;
    s.Rom.FillBlock(start, s.Rom.FreeSpaceByte, length);
    return true;
}

void TellSharedWrite(Session& s, const std::vector<int>& others, QObject* owner) {
    if (others.empty())
        return;
    s.Msg.ShowInfo(
        s.Texts("BlockEditorForm", "130991",
                "Diese Daten teilen sich mehrere Tilesets; die Änderung gilt auch für die Tilesets:") +
            " " + TilesetShares::NumberList(others),
        owner);
}

void ReloadBlocks(Session& s) {
    // Must come first, since the map pictures are drawn from the block images.
    RebuildAllBlockImages(s);
    RedrawMapPictures(s);
}

void RedrawMapPictures(Session& s) {
    InvalidateMapPicture(s);
    // Through the map hook, so whatever follows the map picture (the border,
    // the event picture) is drawn anew with it.
    MapHooks::Call(s.MapUi.DrawMap);
    DrawPermissions(s, false);
}

int BlockAlignment() {
    return 2;
}

int BehaviourAlignment(GameFamily family) {
    return family == GameFamily::FRLG ? 4 : 2;
}

} // namespace TilesetWrites
