#include "tiles/BlockEditorForm.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "gfx/BlockPalette.h"
#include "gfx/PictureView.h"
#include "gfx/ViewSettings.h"
#include "rom/Conversions.h"
#include "rom/HexEditWidget.h"
#include "selection/SelectionToolsView.h"
#include "tiles/BlockCountChange.h"
#include "tiles/BlockFile.h"
#include "tiles/BlockdatenAnpassenForm.h"
#include "tiles/PalettenForm.h"
#include "tiles/TilesetPalettes.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString Section = "BlockEditorForm";
constexpr int TileScreen = 16; // screen pixels per tile in the tileset view
constexpr int BlockScreen = 32;

// Stores the language key and the built-in text as the dynamic properties that RelabelTagged reads
// back later. The same pointer is returned, so a control can be made and tagged in one expression.
template <typename W> W* Tagged(W* w, const char* name, int tag, const QString& text) {
    w->setObjectName(name);
    w->setProperty("tag", tag);
    w->setProperty("builtInText", text);
    return w;
}

QLabel* Label(QWidget* parent, const char* name, int tag, const QString& text) {
    return Tagged(new QLabel(text, parent), name, tag, text);
}

// Two characters are the most one byte needs, which matches the limit BehaviourFields::Parse sets.
QLineEdit* HexField(QWidget* parent, const char* name) {
    auto* field = new HexEditWidget(parent);
    field->setObjectName(name);
    field->setMaxLength(2);
    field->setFixedWidth(32);
    return field;
}

// A two-colour frame that shows on dark and light blocks alike.
QPixmap EditedBlockFrame(int side) {
    QPixmap frame(side, side);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.drawRect(0, 0, side - 1, side - 1);
    p.drawRect(3, 3, side - 7, side - 7);
    p.setPen(QPen(QColor(255, 230, 0), 2));
    p.drawRect(2, 2, side - 4, side - 4);
    return frame;
}

int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}
} // namespace

namespace {
// Whether an object of root lies in another window that root only holds
// (the palette editor shown beside the block editor): that window relabels
// its own controls, from its own section. Menus are windows of root's own.
bool InOtherWindow(const QObject* o, const QWidget& root) {
    for (const QObject* p = o; p && p != &root; p = p->parent())
        if (const auto* w = qobject_cast<const QWidget*>(p);
            w && w->isWindow() && !qobject_cast<const QMenu*>(w))
            return true;
    return false;
}
} // namespace

void RelabelTagged(Session& s, QWidget& root, const QString& section) {
    const bool relabelMenus = s.Texts.HasLanguageList();
    for (QObject* o : root.findChildren<QObject*>()) {
        const int tag = o->property("tag").toInt();
        if (tag == 0 || InOtherWindow(o, root))
            continue;
        const QString key = QString::number(tag);
        const QString builtIn = o->property("builtInText").toString();
        if (auto* action = qobject_cast<QAction*>(o)) {
            action->setText(s.Texts(section, key, relabelMenus ? key + " " + section : builtIn));
            continue;
        }
        const QString text = s.Texts(section, key, builtIn);
        if (auto* button = qobject_cast<QAbstractButton*>(o))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(o))
            label->setText(text);
    }
}

TBlockEditorForm::TBlockEditorForm(Session& session, TPalettenForm* paletteEditor, QWidget* parent)
    : QDialog(parent), S(session), PaletteEditor(paletteEditor),
      PaletteHome(paletteEditor ? paletteEditor->parentWidget() : nullptr), Editor(session) {
    setObjectName("BlockEditorForm");
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    BuildMenus();
    outer->setMenuBar(Menus);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    // The main window's block palette picture itself, doubled.
    BlockPaletteBox = new PictureView;
    BlockPaletteBox->setObjectName("BlockPaletteBox");
    BlockPaletteBox->SetPicture(&S.Gfx.Pictures.BlockPalette);
    BlockPaletteBox->SetDoubled(true);
    PaletteArea = PictureView::InScrollArea(BlockPaletteBox, "BlockPaletteArea", this);
    // The block being edited, framed over the picture (the picture itself is
    // the map page's, whose red frame is the block selected for painting).
    Img_EditedBlock = new QLabel(BlockPaletteBox);
    Img_EditedBlock->setObjectName("Img_EditedBlock");
    Img_EditedBlock->setAttribute(Qt::WA_TransparentForMouseEvents);
    Img_EditedBlock->setPixmap(EditedBlockFrame(32));
    Img_EditedBlock->resize(32, 32);
    PaletteArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PaletteArea->setFixedWidth(2 * S.Gfx.Pictures.BlockPalette.width() + 17);
    columns->addWidget(PaletteArea);

    auto* middle = new QWidget(this);
    middle->setObjectName("MainPart");
    auto* grid = new QGridLayout(middle);
    int row = 0;
    grid->addWidget(Label(middle, "Lbl_UntenOben", 1, "Unten/Oben"), row++, 0, 1, 2);
    BlockBox = new PictureView(middle);
    BlockBox->setObjectName("BlockBox");
    BlockBox->SetDoubled(true);
    BlockBox->SetPicture(&Editor.BlockPicture());
    grid->addWidget(BlockBox, row, 0);
    Tile = new PictureView(middle);
    Tile->setObjectName("Tile");
    Tile->SetDoubled(true);
    Tile->SetPicture(&Editor.TilePicture());
    grid->addWidget(Tile, row++, 1, Qt::AlignLeft);
    grid->addWidget(Label(middle, "Lbl_TileCaption", 2, "Tile:"), row, 0);
    Lbl_Tile = new QLabel(middle);
    Lbl_Tile->setObjectName("Lbl_Tile");
    grid->addWidget(Lbl_Tile, row++, 1);
    grid->addWidget(Label(middle, "Lbl_BlockCaption", 3, "Block:"), row, 0);
    Lbl_Block = new QLabel(middle);
    Lbl_Block->setObjectName("Lbl_Block");
    grid->addWidget(Lbl_Block, row++, 1);
    grid->addWidget(Label(middle, "Lbl_EditedCaption", 12, "Bearbeitet:"), row, 0);
    Lbl_EditedBlock = new QLabel(middle);
    Lbl_EditedBlock->setObjectName("Lbl_EditedBlock");
    grid->addWidget(Lbl_EditedBlock, row++, 1);
    grid->addWidget(Label(middle, "Lbl_OffsetCaption", 4, "Offset:"), row, 0);
    Lbl_Offset = new QLabel(middle);
    Lbl_Offset->setObjectName("Lbl_Offset");
    grid->addWidget(Lbl_Offset, row++, 1);
    Cbo_Paletten = new QComboBox(middle);
    Cbo_Paletten->setObjectName("Cbo_Paletten");
    for (int p = 0; p <= Editor.LastPalette(); ++p)
        Cbo_Paletten->addItem("Palette" + QString::number(p));
    grid->addWidget(Cbo_Paletten, row++, 0, 1, 2);
    XFlip = Tagged(new QCheckBox("X Flip", middle), "XFlip", 5, "X Flip");
    YFlip = Tagged(new QCheckBox("Y Flip", middle), "YFlip", 6, "Y Flip");
    grid->addWidget(XFlip, row, 0);
    grid->addWidget(YFlip, row++, 1);
    auto* save = Tagged(new QPushButton("Speichern", middle), "Cmd_Speichern", 7, "Speichern");
    grid->addWidget(save, row++, 0, 1, 2);
    Lbl_Geteilt = new QLabel(middle);
    Lbl_Geteilt->setObjectName("Lbl_Geteilt");
    Lbl_Geteilt->setWordWrap(true);
    grid->addWidget(Lbl_Geteilt, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    columns->addWidget(middle);

    TilesetBox = new PictureView;
    TilesetBox->setObjectName("TilesetBox");
    TilesetBox->SetDoubled(true);
    TilesetBox->SetPicture(&Editor.TilesetPicture());
    TilesetArea = PictureView::InScrollArea(TilesetBox, "TilesetArea", this);
    TilesetArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TilesetArea->setFixedWidth(256 + 20);
    columns->addWidget(TilesetArea);

    auto* behaviour = new QWidget(this);
    behaviour->setObjectName("BehaviourPanel");
    auto* b = new QGridLayout(behaviour);
    QLabel* title = Label(behaviour, "Lbl_VerhaltenDaten", 8, "Verhalten Daten:");
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    title->setFont(bold);
    b->addWidget(title, 0, 0, 1, 4);
    b->addWidget(Label(behaviour, "Lbl_AlleHex", 9, "Alle Angaben in Hex!"), 1, 0, 1, 4);
    b->addWidget(Label(behaviour, "Lbl_VerhaltenByte", 10, "Verhalten-Byte:"), 2, 0);
    Txt_Aufgaben = HexField(behaviour, "Txt_Aufgaben");
    Txt_Aufgaben2 = HexField(behaviour, "Txt_Aufgaben2");
    Cbo_Aufgaben = new QComboBox(behaviour);
    Cbo_Aufgaben->setObjectName("Cbo_Aufgaben");
    b->addWidget(Txt_Aufgaben2, 2, 1);
    b->addWidget(Txt_Aufgaben, 2, 2);
    b->addWidget(Cbo_Aufgaben, 2, 3);
    b->addWidget(Label(behaviour, "Lbl_HintergrundByte", 11, "Hintergrund-Byte:"), 3, 0);
    Txt_Hinterdrund2 = HexField(behaviour, "Txt_Hinterdrund2");
    Txt_Hinterdrund = HexField(behaviour, "Txt_Hinterdrund");
    Cbo_Hintergrund = new QComboBox(behaviour);
    Cbo_Hintergrund->setObjectName("Cbo_Hintergrund");
    b->addWidget(Txt_Hinterdrund2, 3, 1);
    b->addWidget(Txt_Hinterdrund, 3, 2);
    b->addWidget(Cbo_Hintergrund, 3, 3);
    b->setColumnStretch(3, 1);
    outer->addWidget(behaviour);
    const bool frlg = S.Rom.Family == GameFamily::FRLG;
    Txt_Aufgaben2->setEnabled(frlg);
    Txt_Hinterdrund2->setEnabled(frlg);

    // The pictures live in the editor state and the session.
    connect(&Editor, &BlockEditorState::TilesetPictureChanged, TilesetBox, &PictureView::Refresh);
    connect(&Editor, &BlockEditorState::BlockPictureChanged, BlockBox, &PictureView::Refresh);
    connect(&Editor, &BlockEditorState::TilePictureChanged, Tile, &PictureView::Refresh);
    connect(&S.Gfx.Signals, &GfxSignals::BlockPaletteChanged, BlockPaletteBox, &PictureView::RefreshArea);
    connect(&Editor, &BlockEditorState::PaletteChanged, this, [this](int p) {
        Guard = true;
        Cbo_Paletten->setCurrentIndex(p <= Editor.LastPalette() ? p : -1);
        Guard = false;
        if (PaletteEditor)
            PaletteEditor->FollowBlockEditor(p);
    });
    connect(Cbo_Paletten, &QComboBox::currentIndexChanged, this, &TBlockEditorForm::PaletteListChanged);
    auto flips = [this] {
        if (!Guard)
            Editor.SetFlips(XFlip->isChecked(), YFlip->isChecked());
    };
    connect(XFlip, &QCheckBox::clicked, this, flips);
    connect(YFlip, &QCheckBox::clicked, this, flips);
    connect(save, &QPushButton::clicked, this, &TBlockEditorForm::Speichern);

    connect(TilesetBox, &PictureView::PicturePressed, this, &TBlockEditorForm::TilesetPressed);
    connect(TilesetBox, &PictureView::PictureMoved, this,
            [this](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) { TilesetMoved(p); });
    connect(TilesetBox, &PictureView::PictureReleased, this, [this] { TilesetReleased(); });
    connect(BlockBox, &PictureView::PicturePressed, this, &TBlockEditorForm::BlockPressed);
    connect(
        BlockBox, &PictureView::PictureMoved, this,
        [this](const QPoint& p, Qt::MouseButtons buttons, Qt::KeyboardModifiers) { BlockMoved(p, buttons); });
    connect(BlockBox, &PictureView::PictureReleased, this, [this] { BlockReleased(); });
    connect(BlockPaletteBox, &PictureView::PicturePressed, this,
            [this](const QPoint& p, Qt::MouseButton button, Qt::KeyboardModifiers) {
                PalettePressed(p, button);
            });
    connect(BlockPaletteBox, &PictureView::PictureMoved, this,
            [this](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) { PaletteMoved(p); });

    // The two directions of each field and its list must not call each other.
    connect(Txt_Aufgaben, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Guard)
            return;
        Guard = true;
        bool ok = false;
        const int v = text.toInt(&ok, 16);
        Cbo_Aufgaben->setCurrentIndex(ok ? v : -1);
        Guard = false;
    });
    connect(Cbo_Aufgaben, &QComboBox::activated, this, [this](int index) {
        Guard = true;
        Txt_Aufgaben->setText(Hex(index, 2));
        Guard = false;
    });
    connect(Txt_Hinterdrund, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (Guard)
            return;
        Guard = true;
        bool ok = false;
        const int v = text.toInt(&ok, 16);
        Cbo_Hintergrund->setCurrentIndex(ok ? Cbo_Hintergrund->findData(v) : -1);
        Guard = false;
    });
    connect(Cbo_Hintergrund, &QComboBox::activated, this, [this](int index) {
        Guard = true;
        Txt_Hinterdrund->setText(Hex(Cbo_Hintergrund->itemData(index).toInt(), 2));
        Guard = false;
    });

    // Tall enough for a good part of the tile and block views.
    resize(780, 880);

    // Opening.
    UnmarkSelectedBlock(S);
    MarkSelectedBlock(S);
    LoadAufgabenDaten();
    Editor.Open();
    ShowCurrentBlock();
    SyncTileControls();
    SpracheAendern();
}

// Qt deletes the children of a widget together with it, so the palette editor has to leave in this
// body, before the base class destructor runs. One that was never shown from here still has its
// old parent and is left alone.
TBlockEditorForm::~TBlockEditorForm() {
    // The palette editor outlives this window: it goes back to its home.
    if (PaletteEditor && PaletteHome && PaletteEditor->parentWidget() == this) {
        PaletteEditor->hide();
        // Drops the palette editor's pointer to this form, which is about to end.
        PaletteEditor->setBlockForm(nullptr);
        // setParent without flags would turn the palette editor into an embedded widget; handing
        // over its own flags keeps it a window.
        PaletteEditor->setParent(PaletteHome, PaletteEditor->windowFlags());
    }
}

void TBlockEditorForm::BuildMenus() {
    Menus = new QMenuBar(this);
    Menus->setObjectName("BlockEditorMenu");
    struct Item {
        const char* Name;
        int Tag;
        const char* Caption;
        std::function<void()> Run;
    };
    auto addMenu = [this](const char* name, int tag, const QString& caption, const std::vector<Item>& items) {
        QMenu* menu = Menus->addMenu(caption);
        menu->setObjectName(name);
        Tagged(menu->menuAction(), (QString(name) + "Action").toLatin1().constData(), tag, caption);
        for (const Item& item : items) {
            QAction* action = menu->addAction(QString::fromUtf8(item.Caption));
            Tagged(action, item.Name, item.Tag, QString::fromUtf8(item.Caption));
            connect(action, &QAction::triggered, this, item.Run);
        }
    };
    addMenu("Bild1", 1308, "Bild",
            {{"BildTileset1Speichern", 13081, "Tileset1 Speichern",
              [this] { TilesetPicture::ExportWithDialog(S, true, Editor.Palette(), this); }},
             {"BildTileset2Speichern", 13083, "Tileset2 Speichern",
              [this] { TilesetPicture::ExportWithDialog(S, false, Editor.Palette(), this); }},
             {"BildTileset1Laden", 13082, "Tileset1 Laden",
              [this] {
                  if (TilesetPicture::ImportWithDialog(S, true, this))
                      AfterTilesetChange();
              }},
             {"BildTileset2Laden", 13084, "Tileset2 Laden",
              [this] {
                  if (TilesetPicture::ImportWithDialog(S, false, this))
                      AfterTilesetChange();
              }},
             {"BlocksNeuLaden", 13085, "Blocks neu laden", [this] { ReloadBlocks(); }}});
    addMenu("Bloecke1", 1309, "Blöcke",
            {{"BloeckeTileset1Speichern", 13091, "Tileset1 Speichern",
              [this] { BlockFile::SaveWithDialog(S, true, this); }},
             {"BloeckeTileset2Speichern", 13093, "Tileset2 Speichern",
              [this] { BlockFile::SaveWithDialog(S, false, this); }},
             {"BloeckeTileset1Laden", 13092, "Tileset1 Laden",
              [this] {
                  if (BlockFile::LoadWithDialog(S, true, this))
                      AfterTilesetChange();
              }},
             {"BloeckeTileset2Laden", 13094, "Tileset2 Laden",
              [this] {
                  if (BlockFile::LoadWithDialog(S, false, this))
                      AfterTilesetChange();
              }},
             {"AnzahlAendern", 13095, "Anzahl ändern", [this] {
                  if (BlockCountChange::AskAndApply(S, this))
                      AfterTilesetChange();
              }}});
    addMenu("Suchen1", 1312, "Suchen",
            {{"VerwendungSuchen", 13121, "Verwendung suchen",
              [this] { SelectionToolsView::ShowUsage(S, Editor.CurrentBlock(), this, false); }},
             {"BlockErsetzen", 13122, "Block ersetzen…",
              [this] { SelectionToolsView::ReplaceBlock(S, Editor.CurrentBlock(), this); }}});
    addMenu("Paletten1", 1310, "Paletten",
            {{"PalettenEditorAnzeigen", 13101, "Paletten Editor anzeigen",
              [this] {
                  if (!PaletteEditor)
                      return;
                  PaletteEditor->setBlockForm(this);
                  // This window is modal: the palette editor takes input
                  // beside it only as a window of its own.
                  if (PaletteEditor->parentWidget() != this)
                      PaletteEditor->setParent(this, PaletteEditor->windowFlags());
                  if (!PaletteEditor->isVisible())
                      ShellWindow::PlaceBesideOwner(PaletteEditor);
                  PaletteEditor->show();
                  PaletteEditor->raise();
              }},
             {"PalettenInsRomSpeichern", 13102, "Paletten Änderungen ins ROM speichern",
              [this] {
                  TilesetPalettes::WriteToRom(S, this);
                  AfterTilesetChange();
              }},
             {"PaletteInDateiSpeichern", 13103, "Aktuelle Palette in Datei speichern",
              [this] { S.Gfx.Tilesets.MapPalette.SaveWithDialog(S, Editor.Palette()); }},
             {"PaletteAusDateiLaden", 13104, "Aktuelle Palette aus Datei laden",
              [this] {
                  if (S.Gfx.Tilesets.MapPalette.LoadWithDialog(S, Editor.Palette()))
                      Editor.SetPalette(Editor.Palette());
              }},
             {"BlockdatenAnpassen", 13105, "Paletten Definition der Blockdaten ändern", [this] {
                  TBlockdatenAnpassenForm remap(S, this);
                  if (remap.exec() == QDialog::Accepted)
                      AfterTilesetChange();
              }}});
}

// Fills both lists from the language sections of the ROM's family. The key is the value in two hex
// digits, "05" for 5, and the same digits are the fallback text.
void TBlockEditorForm::LoadAufgabenDaten() {
    const GameFamily family = S.Rom.Family;
    const QString behaviours = BehaviourFields::BehaviourSection(family);
    const QString layers = BehaviourFields::LayerSection(family);
    Cbo_Aufgaben->clear();
    for (int v = 0; v < 256; ++v)
        Cbo_Aufgaben->addItem(S.Texts(behaviours, Hex(v, 2), Hex(v, 2)));
    // Only the layer values the games know are offered; another value read
    // from the ROM shows in the field with no list entry.
    Cbo_Hintergrund->clear();
    // The value goes along as item data because positions and values differ: in the shorter list
    // entry 2 is 0x20.
    for (int v : BehaviourFields::KnownLayerValues(family))
        Cbo_Hintergrund->addItem(S.Texts(layers, Hex(v, 2), Hex(v, 2)), v);
}

// Copies the editor's behaviour bytes into the fields. It must run with Guard off, or the two
// lists would keep the entries of the block before.
void TBlockEditorForm::LoadAufgaben() {
    const BehaviourFields::Texts t = BehaviourFields::TextsOf(Editor.Behaviour(), S.Rom.Family);
    // These two fields have no list beside them, so their order does not matter; outside FRLG they
    // become empty.
    Txt_Aufgaben2->setText(t.Aufgaben2);
    Txt_Hinterdrund2->setText(t.Hintergrund2);
    // Through the coupling, so the lists follow.
    Txt_Aufgaben->setText(t.Aufgaben);
    Txt_Hinterdrund->setText(t.Hintergrund);
}

void TBlockEditorForm::ShowCurrentBlock() {
    LoadAufgaben();
    const int block = Editor.CurrentBlock();
    const int scale = BlockPaletteBox->ShownScale();
    const int perRow = std::max(1, ViewSettings::BlocksPerRow(S));
    Img_EditedBlock->move(QPoint(16 * (block % perRow), 16 * (block / perRow)) * scale);
    Img_EditedBlock->setVisible(S.Gfx.Tilesets.IsRealBlock(block));
    Lbl_EditedBlock->setText(Hex(block, 3));
    const std::vector<int> others = Editor.SharingTilesets();
    Lbl_Geteilt->setText(others.empty() ? QString()
                                        : S.Texts(Section, "133", "Geteilt mit Tileset:") + " " +
                                              TilesetShares::NumberList(others));
}

// Takes the flips from the current tile and brings the boxes back after a rectangle drag has
// hidden them.
void TBlockEditorForm::SyncTileControls() {
    Guard = true;
    XFlip->setChecked(Editor.XFlip());
    YFlip->setChecked(Editor.YFlip());
    XFlip->show();
    YFlip->show();
    Guard = false;
}

// The title is put together from several texts and the two tileset numbers, so it cannot carry a
// single key. The sharing label is composed as well, which is why ShowCurrentBlock runs again
// after the tagged controls.
void TBlockEditorForm::SpracheAendern() {
    const TilesetPair& t = S.Gfx.Tilesets;
    setWindowTitle(S.Texts(Section, "130", "Block Editor") + "     " + S.Texts(Section, "131", "1.Teil") +
                   ": " + QString::number(t.PrimaryNumber) + "  " + S.Texts(Section, "132", "2.Teil") + ": " +
                   QString::number(t.SecondaryNumber));
    RelabelTagged(S, *this, Section);
    ShowCurrentBlock();
}

// Index -1 comes from a list without a choice and is no palette.
void TBlockEditorForm::PaletteListChanged(int index) {
    if (Guard || index < 0)
        return;
    Editor.SetPalette(index);
}

// Takes the same way through the editor state as a choice in the list.
void TBlockEditorForm::FollowPalette(int palette) {
    Editor.SetPalette(palette);
}

// Hands the texts over as typed and leaves checking to the editor state. On success the fields are
// rewritten from its bytes in two digits, so "5" reads "05"; on failure they stay as typed and can
// be corrected.
void TBlockEditorForm::Speichern() {
    BehaviourFields::Texts t;
    t.Aufgaben = Txt_Aufgaben->text();
    t.Aufgaben2 = Txt_Aufgaben2->text();
    t.Hintergrund2 = Txt_Hinterdrund2->text();
    t.Hintergrund = Txt_Hinterdrund->text();
    if (Editor.Save(t, this))
        LoadAufgaben();
}

void TBlockEditorForm::ReloadBlocks() {
    TilesetWrites::ReloadBlocks(S);
    AfterTilesetChange();
}

// Run after tileset data has changed. The palette area is measured first, as the picture may have
// a new width; then the block is made valid, loaded and drawn, and the texts follow last because
// they read the loaded block.
void TBlockEditorForm::AfterTilesetChange() {
    PaletteArea->setFixedWidth(2 * S.Gfx.Pictures.BlockPalette.width() + 17);
    BlockPaletteBox->Refresh();
    Editor.DrawTilesetView();
    // The current block may lie behind the new last one, for example after the count was lowered;
    // Open() has to settle on a block before LoadBlock reads it.
    if (!S.Gfx.Tilesets.IsRealBlock(Editor.CurrentBlock()))
        Editor.Open();
    Editor.LoadBlock();
    Editor.UpdateBlock();
    Editor.UpdateTile();
    ShowCurrentBlock();
    SpracheAendern();
}

void TBlockEditorForm::TilesetPressed(const QPoint& pixel, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers) {
    // Positions are in picture pixels, 8 to a tile, in a sheet of 16 columns and 64 rows. Clamping
    // keeps a point outside on the nearest edge: x = 200 gives 25 and then 15.
    const int column = Clamp(pixel.x() / 8, 0, 15);
    const int row = Clamp(pixel.y() / 8, 0, 63);
    // Ctrl with the right button starts a rectangle of one tile. The flip boxes belong to a single
    // tile, so they stay hidden until SyncTileControls shows them again.
    if (button == Qt::RightButton && (modifiers & Qt::ControlModifier)) {
        TilesetDragging = true;
        Editor.DropTileBlock();
        Dragged = {column, row, 1, 1};
        XFlip->hide();
        YFlip->hide();
        Editor.PreviewRectangle(Dragged, false);
        return;
    }
    // Another button pressed during a drag must not replace the rectangle.
    if (TilesetDragging)
        return;
    // One tile chosen: the picked rectangle is given up with it.
    Editor.DropTileBlock();
    // Tiles are counted along the rows: column 3 in row 2 is 3 + 2 * 16 = 35.
    Editor.SelectTile(column + row * 16);
    SyncTileControls();
}

void TBlockEditorForm::TilesetMoved(const QPoint& pixel) {
    const int column = Clamp(pixel.x() / 8, 0, 15);
    const int row = Clamp(pixel.y() / 8, 0, 63);
    // The number under the mouse is shown with or without a drag, in three hex digits: tile 35
    // reads "023".
    Lbl_Tile->setText(Hex(column + row * 16, 3));
    if (!TilesetDragging)
        return;
    Dragged.DragTo(column, row);
    Editor.PreviewRectangle(Dragged, false);
}

// Ends the drag and hands the final rectangle to the editor state; a release after a simple click
// has nothing to take.
void TBlockEditorForm::TilesetReleased() {
    if (!TilesetDragging)
        return;
    TilesetDragging = false;
    Editor.TakeTilesetRectangle(Dragged);
}

void TBlockEditorForm::BlockPressed(const QPoint& pixel, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers) {
    // The block view is 4 tiles wide and 2 high, so the cells run from 0 to 3 and from 0 to 1.
    const int column = Clamp(pixel.x() / 8, 0, 3);
    const int row = Clamp(pixel.y() / 8, 0, 1);
    if (button == Qt::LeftButton) {
        // Asked before PlaceAt, which works on the same state. A picked rectangle is placed once
        // per press; only a single tile goes on painting while the mouse moves.
        const bool single = !Editor.TileBlockReady();
        Editor.PlaceAt(column, row);
        Painting = single && !BlockDragging;
        LastPainted = {column, row};
        return;
    }
    if (button != Qt::RightButton)
        return;
    // The same gesture as in the tileset view, but the rectangle is cut from the block, which the
    // "true" passed to PreviewRectangle tells the editor state.
    if (modifiers & Qt::ControlModifier) {
        BlockDragging = true;
        Editor.DropTileBlock();
        Dragged = {column, row, 1, 1};
        XFlip->hide();
        YFlip->hide();
        Editor.PreviewRectangle(Dragged, true);
        return;
    }
    if (BlockDragging)
        return;
    // A plain right click takes over the tile under the mouse, so the flip boxes and the tileset
    // view follow it.
    Editor.PickAt(column, row);
    SyncTileControls();
    // Scrolls in screen pixels, 16 to a row, until the row of the tile is at the top: tile 35 is
    // in row 2, so the bar goes to 32.
    TilesetArea->verticalScrollBar()->setValue((Editor.CurrentTile() / 16) * TileScreen);
}

void TBlockEditorForm::BlockMoved(const QPoint& pixel, Qt::MouseButtons buttons) {
    const int column = Clamp(pixel.x() / 8, 0, 3);
    const int row = Clamp(pixel.y() / 8, 0, 1);
    if (BlockDragging) {
        Dragged.DragTo(column, row);
        Editor.PreviewRectangle(Dragged, true);
        return;
    }
    // Places a tile only when the mouse enters another cell; small moves inside one cell would
    // otherwise place it again and again.
    if (Painting && (buttons & Qt::LeftButton) && QPoint(column, row) != LastPainted) {
        Editor.PlaceAt(column, row);
        LastPainted = {column, row};
    }
}

// Painting ends with each release, even when no rectangle was being dragged.
void TBlockEditorForm::BlockReleased() {
    Painting = false;
    if (!BlockDragging)
        return;
    BlockDragging = false;
    Editor.TakeBlockRectangle(Dragged);
}

// Turns a point of the undoubled palette picture into a block number, or -1. The bounds come first
// because a point past the right edge would otherwise count as a block of the next row.
int TBlockEditorForm::PaletteBlockAt(const QPoint& pixel) const {
    const QImage& picture = S.Gfx.Pictures.BlockPalette;
    // Only the drawn blocks count; the cells behind the last block and
    // anything outside the picture select nothing.
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= picture.width() || pixel.y() >= picture.height())
        return -1;
    // Blocks are 16 pixels square: with 8 to a row, the point (40, 20) is block 2 + 1 * 8 = 10.
    const int block = pixel.x() / 16 + (pixel.y() / 16) * ViewSettings::BlocksPerRow(S);
    return S.Gfx.Tilesets.IsRealBlock(block) ? block : -1;
}

void TBlockEditorForm::PalettePressed(const QPoint& pixel, Qt::MouseButton button) {
    if (button != Qt::LeftButton)
        return;
    const int block = PaletteBlockAt(pixel);
    // The fields are refilled only when SelectBlock reports success; otherwise they go on showing
    // the block from before.
    if (block >= 0 && Editor.SelectBlock(block))
        ShowCurrentBlock();
}

// Shows number and record offset of the block under the mouse without selecting it; beside the
// blocks both labels are emptied.
void TBlockEditorForm::PaletteMoved(const QPoint& pixel) {
    const int block = PaletteBlockAt(pixel);
    Lbl_Block->setText(block >= 0 ? Hex(block, 3) : QString());
    Lbl_Offset->setText(block >= 0 ? Hex6(S.Gfx.Tilesets.BlockRecordOffset(block)) : QString());
}

// The palette editor is a window of its own, so it is hidden here; its return to the old parent
// waits for the destructor.
void TBlockEditorForm::closeEvent(QCloseEvent* event) {
    if (PaletteEditor)
        PaletteEditor->hide();
    QDialog::closeEvent(event);
}

void TBlockEditorForm::Install(ShellWindow& window) {
    Session& s = window.S;
    // One palette editor serves every opening of the block editor; it is
    // built with the first.
    const auto paletteEditor =
        FirstUse<TPalettenForm>::Make(window, [&window] { return new TPalettenForm(window.S, &window); });
    auto open = [&s, &window, paletteEditor] {
        if (s.Gfx.Tilesets.PrimaryHeaderOffset == 0 || s.Gfx.Tilesets.SecondaryHeaderOffset == 0)
            return;
        TBlockEditorForm form(s, paletteEditor->Get(), &window);
        form.exec();
        paletteEditor->Get()->setBlockForm(nullptr);
        paletteEditor->Get()->hide();
    };
    window.Wire("BlockEditor1", open);
    window.Wire("Img_BlockEditor", open);
}
