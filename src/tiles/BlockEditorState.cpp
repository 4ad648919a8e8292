#include "tiles/BlockEditorState.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"
#include "gfx/PictureOps.h"
#include "gfx/TilesetLoader.h"
#include "rom/Conversions.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"
#include "rom/RomTransaction.h"

#include <algorithm>

namespace {
constexpr int TileColumns = 16;
constexpr int TileRowsShown = 64;

// Parts of the rectangle outside the picture are legal: QImage::copy fills them with 0 instead of
// failing. The conversion gives the cut-out a fixed format whatever the source has.
QImage Crop(const QImage& picture, int x, int y, int width, int height) {
    return picture.copy(x, y, width, height).convertToFormat(QImage::Format_RGB888);
}
} // namespace

// The start tile counts as part of the rectangle, hence the + 1: start column 5 with the mouse at
// 7 gives width 3, at 5 gives 1, at 4 gives 0 and at 2 or further left gives -2.
void TileRectangle::DragTo(int column, int row, int maxWidth, int maxHeight) {
    Width = std::clamp(column - StartColumn + 1, -2, maxWidth);
    Height = std::clamp(row - StartRow + 1, 0, maxHeight);
}

// Keeps the start tile inside when the drag went backwards: start 5 with width -2 becomes start 2
// with width 4, columns 2 to 5. Height 0 likewise becomes two rows, the start row and the one
// above.
TileRectangle TileRectangle::Normalised() const {
    TileRectangle r = *this;
    if (r.Width < 1) {
        r.StartColumn += r.Width - 1;
        r.Width = 2 - r.Width;
    }
    if (r.Height < 1) {
        r.StartRow += r.Height - 1;
        r.Height = 2 - r.Height;
    }
    return r;
}

BlockEditorState::BlockEditorState(Session& session) : S(session) {
    TilesetView = PictureOps::NewPicture(TileColumns * 8, TileRowsShown * 8);
    BlockView = PictureOps::NewPicture(32, 16);
    Composite = PictureOps::NewPicture(16, 16);
    TileView = PictureOps::NewPicture(8, 8);
}

// Rows count within a layer, so the layer adds 4 and the row adds 2: column 3, row 1 gives 4 + 2 +
// 1 = 7, and column 1, row 1 gives 3. The arguments are not checked here; callers test the range
// first.
int BlockEditorState::EntryIndex(int column, int row) {
    return (column >= 2 ? 4 : 0) + row * 2 + (column & 1);
}

int BlockEditorState::LastPalette() const {
    return TilesetSide::LastLoadedPalette(S.Rom.Family);
}

void BlockEditorState::Open() {
    const TilesetPair& t = S.Gfx.Tilesets;
    Tile = 0;
    HFlip = VFlip = false;
    Ready = false;
    int first = 0;
    // Stops at BlockCount when the pair has no real block. Current is then no valid block, and
    // LoadBlock leaves an empty record for it.
    while (first < t.BlockCount && !t.IsRealBlock(first))
        ++first;
    Current = first;
    SetPalette(TilesetSide::StartPalette(S));
    LoadBlock();
    UpdateBlock();
    UpdateTile();
}

// The view is redrawn before UpdateTile because the preview is cropped from it. Entries already in
// Picked keep the palette they were taken with.
void BlockEditorState::SetPalette(int p) {
    CurrentPalette = std::clamp(p, 0, 15);
    DrawTilesetView();
    UpdateTile();
    emit PaletteChanged(CurrentPalette);
}

void BlockEditorState::DrawTilesetView() {
    TilesetPair& t = S.Gfx.Tilesets;
    // Cleared first so that rows neither bitmap covers keep nothing of the previous drawing.
    PictureOps::Fill(TilesetView, 0, 0, TilesetView.width(), TilesetView.height(), 0);
    t.PrimaryGfx.DrawTileset(CurrentPalette, t.MapPalette);
    t.SecondaryGfx.DrawTileset(CurrentPalette, t.MapPalette);
    PictureOps::Blit(TilesetView, 0, 0, t.PrimaryGfx.TilesetBitmap);
    // The secondary's tiles start right below the primary's share of rows, which makes a tile's
    // place in the view match its number across both tilesets.
    PictureOps::Blit(TilesetView, 0, 8 * TilesetSide(S, true).ShareRows(), t.SecondaryGfx.TilesetBitmap);
    emit TilesetPictureChanged();
}

bool BlockEditorState::SelectBlock(int block) {
    if (!S.Gfx.Tilesets.IsRealBlock(block))
        return false;
    Current = block;
    LoadBlock();
    UpdateBlock();
    return true;
}

RomOffset BlockEditorState::BlockOffset() const {
    return S.Gfx.Tilesets.BlockRecordOffset(Current);
}

RomOffset BlockEditorState::BehaviourOffset() const {
    return S.Gfx.Tilesets.BehaviourRecordOffset(Current, S.Rom.Family);
}

// Both members are reset before the check, so an unreal block shows as empty rather than as the
// block loaded before. Unsaved edits are lost here.
void BlockEditorState::LoadBlock() {
    const TilesetPair& t = S.Gfx.Tilesets;
    Edited = Block();
    Behaviours = BlockBehaviour();
    if (!t.IsRealBlock(Current))
        return;
    const QByteArray raw = S.Rom.ReadBytes(BlockOffset(), Block::Size);
    Edited = Block::FromBytes(reinterpret_cast<const uint8_t*>(raw.constData()));
    const bool primary = Current < t.Teil1Bloecke;
    const RomOffset behaviours = primary ? t.PrimaryBehaviours : t.SecondaryBehaviours;
    // Address 0 means the tileset has no behaviour table; the default values then stay. The table
    // is indexed from the tileset's own first block, not by the global number.
    if (behaviours != 0)
        Behaviours = BlockBehaviour::Read(S.Rom, S.Rom.Family, behaviours,
                                          Current - TilesetSide(S, primary).FirstBlock());
}

// Blocks and behaviours can be shared separately, so this is the union of both lists. A tileset
// sharing both appears once, and the result is sorted.
std::vector<int> BlockEditorState::SharingTilesets() const {
    const TilesetPair& t = S.Gfx.Tilesets;
    if (!t.IsRealBlock(Current))
        return {};
    const TilesetSide side(S, Current < t.Teil1Bloecke);
    std::vector<int> others =
        TilesetShares::OthersUsing(S, side.HeaderOffset(), TilesetShares::Part::Blocks, side.Blocks(), 0);
    for (int n : TilesetShares::OthersUsing(S, side.HeaderOffset(), TilesetShares::Part::Behaviours,
                                            side.Behaviours(), 0))
        if (std::find(others.begin(), others.end(), n) == others.end())
            others.push_back(n);
    std::sort(others.begin(), others.end());
    return others;
}

// Ready is left alone: a picked rectangle still takes precedence in PlaceAt until it is dropped.
void BlockEditorState::SelectTile(int tile) {
    Tile = std::clamp(tile, 0, TileColumns * TileRowsShown - 1);
    UpdateTile();
}

void BlockEditorState::SetFlips(bool x, bool y) {
    HFlip = x;
    VFlip = y;
    UpdateTile();
}

TileEntry BlockEditorState::CurrentEntry() const {
    return TileEntry::Make(Tile, CurrentPalette, HFlip, VFlip);
}

// Tile 35 lies at column 3, row 2, so the crop starts at pixel (24, 16). The flips affect the
// preview, not the tileset view.
void BlockEditorState::UpdateTile() {
    const QImage tile = Crop(TilesetView, 8 * (Tile % TileColumns), 8 * (Tile / TileColumns), 8, 8);
    TileView = tile.mirrored(HFlip, VFlip);
    emit TilePictureChanged();
}

void BlockEditorState::UpdateBlock() {
    for (int i = 0; i < 8; ++i) {
        const TileEntry e = Edited.Entries[size_t(i)];
        const QImage tile =
            DrawTileByNumber(S, e.TileNumber(), e.PaletteNumber()).mirrored(e.HFlip(), e.VFlip());
        // The inverse of EntryIndex: entry 6 has quarter 2, so column 2 and row 1, and lands at
        // pixel (16, 8).
        const int quarter = i & 3;
        const int column = (quarter & 1) + (i >= 4 ? 2 : 0);
        PictureOps::Blit(BlockView, column * 8, (quarter >> 1) * 8,
                         tile.convertToFormat(QImage::Format_RGB888));
    }
    ComposeBlockPicture(S, Edited, Composite);
    emit BlockPictureChanged();
}

// A rectangle can run across both layers: three columns placed at column 1 fill column 1 of the
// bottom layer and columns 2 and 3 of the top layer. The ROM is not touched until Save.
void BlockEditorState::PlaceAt(int column, int row) {
    if (column < 0 || column > 3 || row < 0 || row > 1)
        return;
    if (Ready) {
        for (int i = 0; i < PickedHeight; ++i)
            for (int j = 0; j < PickedWidth; ++j)
                if (column + j <= 3 && row + i <= 1)
                    Edited.Entries[size_t(EntryIndex(column + j, row + i))] = Picked[size_t(i)][size_t(j)];
    } else {
        Edited.Entries[size_t(EntryIndex(column, row))] = CurrentEntry();
    }
    UpdateBlock();
}

void BlockEditorState::PickAt(int column, int row) {
    if (column < 0 || column > 3 || row < 0 || row > 1)
        return;
    const TileEntry e = Edited.Entries[size_t(EntryIndex(column, row))];
    // Tile and flips are set before SetPalette, which draws the preview from them and tells the
    // listeners.
    Ready = false;
    HFlip = e.HFlip();
    VFlip = e.VFlip();
    Tile = e.TileNumber();
    SetPalette(e.PaletteNumber());
}

void BlockEditorState::TakeTilesetRectangle(const TileRectangle& dragged) {
    TakeRectangle(dragged, false);
}

void BlockEditorState::TakeBlockRectangle(const TileRectangle& dragged) {
    TakeRectangle(dragged, true);
}

void BlockEditorState::TakeRectangle(const TileRectangle& dragged, bool fromBlockView) {
    const TileRectangle r = dragged.Normalised();
    // Cells outside the block view are skipped below, so they must start as default entries and
    // not as leftovers of an earlier pick. The size is clamped to what Picked can hold, 4 by 2.
    Picked = {};
    PickedWidth = std::clamp(r.Width, 1, 4);
    PickedHeight = std::clamp(r.Height, 1, 2);
    for (int i = 0; i < PickedHeight; ++i)
        for (int j = 0; j < PickedWidth; ++j) {
            const int column = r.StartColumn + j;
            const int row = r.StartRow + i;
            TileEntry& entry = Picked[size_t(i)][size_t(j)];
            // From the block view the entries as they are; from the tile
            // view the tiles in the chosen palette, without flips.
            if (!fromBlockView)
                entry = TileEntry::Make(std::clamp(column + row * TileColumns, 0, 1023), CurrentPalette);
            else if (column >= 0 && column <= 3 && row >= 0 && row <= 1)
                entry = Edited.Entries[size_t(EntryIndex(column, row))];
        }
    Ready = true;
    PreviewRectangle(dragged, fromBlockView);
}

// TileView takes the size of the rectangle, so 3 by 2 tiles give 24 by 16 pixels; the next
// UpdateTile brings it back to one tile.
void BlockEditorState::PreviewRectangle(const TileRectangle& dragged, bool fromBlockView) {
    const TileRectangle r = dragged.Normalised();
    const QImage& source = fromBlockView ? BlockView : TilesetView;
    TileView = Crop(source, r.StartColumn * 8, r.StartRow * 8, r.Width * 8, r.Height * 8);
    emit TilePictureChanged();
}

bool BlockEditorState::Save(const BehaviourFields::Texts& fields, QObject* owner) {
    RomTransaction action(S.Rom);
    TilesetPair& t = S.Gfx.Tilesets;
    if (!t.IsRealBlock(Current))
        return false;
    const GameFamily family = S.Rom.Family;
    BlockBehaviour behaviour;
    if (!BehaviourFields::Parse(fields, family, behaviour)) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), owner);
        return false;
    }
    // A layer value the games never use draws nothing in the game: it is
    // written only when the user means it.
    if (!BehaviourFields::IsKnownLayerValue(family, behaviour.Hintergrund) &&
        !S.Msg.AskYesNo(
            S.Texts("BlockEditorForm", "130992",
                    "Diesen Wert des Hintergrund-Bytes kennen die Spiele nicht. Trotzdem speichern?") +
                " (" + Hex(behaviour.Hintergrund, 2) + ")",
            owner))
        return false;

    uint8_t raw[Block::Size];
    Edited.ToBytes(raw);
    S.Rom.WriteBlock(raw, BlockOffset(), Block::Size);
    const bool primary = Current < t.Teil1Bloecke;
    const RomOffset behaviours = primary ? t.PrimaryBehaviours : t.SecondaryBehaviours;
    if (behaviours != 0)
        behaviour.Write(S.Rom, family, behaviours, Current - TilesetSide(S, primary).FirstBlock());
    Behaviours = behaviour;

    ComposeBlockImage(S, Current, Edited);
    UnmarkSelectedBlock(S);
    DrawBlockPalette(S);
    TilesetWrites::RedrawMapPictures(S);
    return true;
}
