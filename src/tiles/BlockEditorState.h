#pragma once

#include "gfx/TilesetRecords.h"
#include "tiles/BehaviourFields.h"

#include <QImage>
#include <QObject>
#include <array>
#include <vector>

class Session;

// A rectangle of tiles picked in the tileset view or in the block view,
// while it is dragged and after it has been normalised.
struct TileRectangle {
    int StartColumn = 0;
    int StartRow = 0;
    int Width = 1;
    int Height = 1;

    // The size as the mouse at (column, row) makes it: at most maxWidth x
    // maxHeight, at least -2 wide and 0 high (a size below 1 reaches left
    // of or above the start).
    void DragTo(int column, int row, int maxWidth = 4, int maxHeight = 2);
    // A size s below 1 moves the start back by 1 - s and becomes 2 - s.
    TileRectangle Normalised() const;
};

// The block editor without its window: the current block and tile, the
// picked tile rectangle, the pictures the window shows, and saving.
//
// Block view positions: column c (0-3) and row r (0-1); columns 0-1 are the
// bottom layer (entries 0-3), columns 2-3 the top layer (entries 4-7).
class BlockEditorState : public QObject {
    Q_OBJECT
public:
    explicit BlockEditorState(Session& session);

    // The entry a block view position addresses.
    static int EntryIndex(int column, int row);

    // What opening the window does: palette StartPal (0 when the game does
    // not load that palette), block 0 of the primary, tile 0.
    void Open();

    // The palettes the palette list offers: 0 .. this.
    int LastPalette() const;
    int Palette() const { return CurrentPalette; }
    // Redraws the tileset view in palette p; the window follows through
    // PaletteChanged.
    void SetPalette(int p);

    // A global block number; false (nothing changes) for a block the pair
    // does not really have.
    bool SelectBlock(int block);
    int CurrentBlock() const { return Current; }
    RomOffset BlockOffset() const;
    RomOffset BehaviourOffset() const;
    const Block& Record() const { return Edited; }
    const BlockBehaviour& Behaviour() const { return Behaviours; }
    // Reads the current block's record and behaviour from the ROM.
    void LoadBlock();
    // The other tilesets that share the current block's records (empty when
    // none), for the window's note.
    std::vector<int> SharingTilesets() const;

    int CurrentTile() const { return Tile; }
    bool XFlip() const { return HFlip; }
    bool YFlip() const { return VFlip; }
    void SelectTile(int tile);
    void SetFlips(bool x, bool y);
    TileEntry CurrentEntry() const;

    // Left click in the block view: the picked rectangle with its top-left
    // entry here (what falls outside the block is dropped), or the current
    // entry.
    void PlaceAt(int column, int row);
    // Right click in the block view: the entry there becomes the current
    // entry (palette, flips, tile); the picked rectangle is given up.
    void PickAt(int column, int row);
    // A rectangle released in the tileset view or in the block view.
    void TakeTilesetRectangle(const TileRectangle& dragged);
    void TakeBlockRectangle(const TileRectangle& dragged);
    bool TileBlockReady() const { return Ready; }
    void DropTileBlock() { Ready = false; }
    int TileBlockWidth() const { return PickedWidth; }
    int TileBlockHeight() const { return PickedHeight; }
    TileEntry TileBlockEntry(int column, int row) const { return Picked[row][column]; }

    // "Speichern": block and behaviour written together, then the block's
    // picture, the block palette and the map redrawn. False when nothing was
    // written (a field that is not hex, or a layer value the games do not
    // know that the user did not want).
    bool Save(const BehaviourFields::Texts& fields, QObject* owner = nullptr);

    // The pictures: all 1024 tiles in the chosen palette (128 x 512), the
    // block's two layers side by side (32 x 16), the block as the map shows
    // it (16 x 16), and the preview of the tile or picked rectangle.
    const QImage& TilesetPicture() const { return TilesetView; }
    const QImage& BlockPicture() const { return BlockView; }
    const QImage& CompositeBlock() const { return Composite; }
    const QImage& TilePicture() const { return TileView; }
    // The preview of a rectangle being dragged in one of the two views.
    void PreviewRectangle(const TileRectangle& dragged, bool fromBlockView);

    void DrawTilesetView();
    void UpdateBlock();
    void UpdateTile();

signals:
    void PaletteChanged(int palette);
    void TilesetPictureChanged();
    void BlockPictureChanged();
    void TilePictureChanged();

private:
    void TakeRectangle(const TileRectangle& dragged, bool fromBlockView);

    Session& S;
    int CurrentPalette = 0;
    int Current = 0;
    Block Edited;
    BlockBehaviour Behaviours;
    int Tile = 0;
    bool HFlip = false;
    bool VFlip = false;
    std::array<std::array<TileEntry, 4>, 2> Picked{};
    int PickedWidth = 0;
    int PickedHeight = 0;
    bool Ready = false;
    QImage TilesetView;
    QImage BlockView;
    QImage Composite;
    QImage TileView;
};
