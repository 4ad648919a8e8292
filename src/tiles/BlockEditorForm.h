#pragma once

#include "tiles/BlockEditorState.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollArea;
class PictureView;
class Session;
class TPalettenForm;
class ShellWindow;

// Gives every control and menu item under root that carries a Tag the text
// of that key in section; without the key a control keeps its built-in
// text, a menu item shows "n section" while a language is in use. Controls
// of another window that root holds (the palette editor) are left to it.
void RelabelTagged(Session& session, QWidget& root, const QString& section);

// The block editor: the block palette, the current block's two layers, all
// 1024 tiles in one palette, and the behaviour bytes. Modal; made for each
// opening.
class TBlockEditorForm : public QDialog {
    Q_OBJECT
public:
    TBlockEditorForm(Session& session, TPalettenForm* paletteEditor, QWidget* parent = nullptr);
    ~TBlockEditorForm() override;

    // Wires "Block Editor" and its toolbar picture in the main window; the
    // palette editor lives as long as the window.
    static void Install(ShellWindow& window);

    BlockEditorState& State() { return Editor; }
    // The palette editor chose a palette: the tile view follows without
    // telling it back.
    void FollowPalette(int palette);
    void SpracheAendern();
    // "Blocks neu laden".
    void ReloadBlocks();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void LoadAufgabenDaten();
    void LoadAufgaben();
    void ShowCurrentBlock();
    void SyncTileControls();
    void Speichern();
    void AfterTilesetChange();
    void PaletteListChanged(int index);

    void TilesetPressed(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void TilesetMoved(const QPoint& pixel);
    void TilesetReleased();
    void BlockPressed(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void BlockMoved(const QPoint& pixel, Qt::MouseButtons buttons);
    void BlockReleased();
    void PalettePressed(const QPoint& pixel, Qt::MouseButton button);
    void PaletteMoved(const QPoint& pixel);
    int PaletteBlockAt(const QPoint& pixel) const;

    Session& S;
    // The palette editor may go before this window (it is the main window's).
    QPointer<TPalettenForm> PaletteEditor;
    QPointer<QWidget> PaletteHome; // the palette editor's parent while this window is closed
    BlockEditorState Editor;
    bool Guard = false;
    bool TilesetDragging = false;
    bool BlockDragging = false;
    bool Painting = false;
    QPoint LastPainted{-1, -1};
    TileRectangle Dragged;

    QMenuBar* Menus = nullptr;
    PictureView* BlockPaletteBox = nullptr;
    QScrollArea* PaletteArea = nullptr;
    PictureView* BlockBox = nullptr;
    PictureView* Tile = nullptr;
    PictureView* TilesetBox = nullptr;
    QScrollArea* TilesetArea = nullptr;
    QLabel* Lbl_Tile = nullptr;
    QLabel* Lbl_Block = nullptr;
    QLabel* Lbl_EditedBlock = nullptr;
    QLabel* Img_EditedBlock = nullptr;
    QLabel* Lbl_Offset = nullptr;
    QLabel* Lbl_Geteilt = nullptr;
    QComboBox* Cbo_Paletten = nullptr;
    QCheckBox* XFlip = nullptr;
    QCheckBox* YFlip = nullptr;
    QLineEdit* Txt_Aufgaben = nullptr;
    QLineEdit* Txt_Aufgaben2 = nullptr;
    QLineEdit* Txt_Hinterdrund2 = nullptr;
    QLineEdit* Txt_Hinterdrund = nullptr;
    QComboBox* Cbo_Aufgaben = nullptr;
    QComboBox* Cbo_Hintergrund = nullptr;
};
