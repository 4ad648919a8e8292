#include "tiles/BlockCountChange.h"

#include "app/Session.h"
#include "gfx/TilesetLoader.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"
#include "rom/RomTransaction.h"

namespace BlockCountChange {

namespace {
QString Cancelled(Session& s) {
    return s.Texts("BlockEditorForm", "130952", "Block Anzahl ändern abgebrochen!");
}

// True when another tileset uses either part; Apply then leaves both tails alone, so the two parts
// are decided together.
bool IsShared(Session& s, const TilesetSide& side) {
    using TilesetShares::Part;
    return !TilesetShares::OthersUsing(s, side.HeaderOffset(), Part::Blocks, side.Blocks(), 0).empty() ||
           !TilesetShares::OthersUsing(s, side.HeaderOffset(), Part::Behaviours, side.Behaviours(), 0)
                .empty();
}
} // namespace

int MaxCount(Session& s) {
    return TilesetPair::MaxBlocks - s.Gfx.Tilesets.Teil1Bloecke;
}

bool Apply(Session& s, int c, QObject* owner) {
    RomTransaction action(s.Rom);
    const TilesetSide side(s, false);
    if (side.HeaderOffset() == 0 || c < 1 || c > MaxCount(s))
        return false;
    const GameFamily family = s.Rom.Family;
    const int size = BlockBehaviour::Size(family);
    const int f = side.BlockCount();
    const QString key = QString::number(side.Number());
    if (c > f) {
        // Read first: the new place may overlap the old one.
        const QByteArray blocks = s.Rom.ReadBytes(side.Blocks(), f * Block::Size);
        const QByteArray behaviours = side.Behaviours() != 0 ? s.Rom.ReadBytes(side.Behaviours(), f * size)
                                                             : QByteArray(f * size, '\0');
        RomOffset p = -1;
        if (!TilesetWrites::AskForAlignedOffset(
                s, c * (Block::Size + size), TilesetWrites::BehaviourAlignment(family), p,
                s.Texts("BlockEditorForm", "130951", "Block/Verhaltens Daten"), Cancelled(s), owner))
            return false;
        using TilesetShares::Part;
        TilesetWrites::FreeUnlessShared(s, side, Part::Blocks, side.Blocks(), f * Block::Size);
        TilesetWrites::FreeUnlessShared(s, side, Part::Behaviours, side.Behaviours(), f * size);
        s.Rom.WriteBytes(p, blocks + QByteArray((c - f) * Block::Size, '\0'));
        s.Rom.WriteBytes(p + c * Block::Size, behaviours + QByteArray((c - f) * size, '\0'));
        side.SetBlockPlaces(p, p + c * Block::Size);
        s.RomIniFile.WriteInteger("AnzBlöcke", key, c);
        WriteTilesetHeaders(s);
    } else {
        // The records behind the new count are free again, unless other
        // tilesets still show them.
        if (c < f && !IsShared(s, side)) {
            s.Rom.FillBlock(side.Blocks() + c * Block::Size, s.Rom.FreeSpaceByte, (f - c) * Block::Size);
            if (side.Behaviours() != 0)
                s.Rom.FillBlock(side.Behaviours() + c * size, s.Rom.FreeSpaceByte, (f - c) * size);
        }
        s.RomIniFile.WriteInteger("AnzBlöcke", key, c);
    }
    TilesetWrites::ReloadBlocks(s);
    return true;
}

bool AskAndApply(Session& s, QObject* owner) {
    const TilesetSide side(s, false);
    const QString prefilled = QString::number(side.BlockCount());
    QString answer = prefilled;
    const bool given =
        s.Ask.InputText(s.Texts("BlockEditorForm", "13095", "Anzahl ändern"),
                        s.Texts("BlockEditorForm", "130950",
                                "Bitte geben Sie die neue anzahl Blocks für das 2. Tileset ein (max:") +
                            " " + QString::number(MaxCount(s)) + "):",
                        answer, owner);
    // Confirming the number already in the box counts as cancelling, so Apply does not run for it.
    if (!given || answer == prefilled) {
        s.Msg.ShowInfo(Cancelled(s), owner);
        return false;
    }
    bool ok = false;
    const int c = answer.trimmed().toInt(&ok, 10);
    if (!ok || c < 1 || c > MaxCount(s)) {
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe") + " (1 - " +
                            QString::number(MaxCount(s)) + ")",
                        owner);
        return false;
    }
    return Apply(s, c, owner);
}

} // namespace BlockCountChange
