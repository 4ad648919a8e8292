// The block editor and palette editor windows, driven offscreen through
// their controls.

#include "tiles/BlockEditorForm.h"
#include "app/TolbrekMainForm.h"
#include "gfx/PictureView.h"
#include "gfx/ViewSettings.h"
#include "rom/Conversions.h"
#include "tiles/BlockEditorState.h"
#include "tiles/PaletteFrame.h"
#include "tiles/PalettenForm.h"
#include "tiles/TilesFixture.h"
#include "tiles/TilesetPalettes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Drives the block editor and palette editor through named controls and emitted picture signals,
// and checks the results in the editor's state, the loaded palettes, the pictures and the ROM
// bytes. EditorWindows builds both windows over one session and links them in both directions, so
// a choice in one shows up in the other. Tests outside the fixture start from the main window or
// from BlockEditorState itself. File dialogs are answered from lists that must be filled before
// the action is triggered, and pictures are copied before the step that redraws them.
class EditorWindows : public TilesTest {
protected:
    void OpenWindows(GameFamily family = GameFamily::E) {
        // Windows of an earlier round go before Open replaces the ROM they show.
        Form.reset();
        Palettes.reset();
        Open(RomBuilder(family).Build());
        // The palette editor has to exist first, as the block editor takes it in its constructor;
        // setBlockForm then makes the link the other way.
        Palettes = std::make_unique<TPalettenForm>(S());
        Form = std::make_unique<TBlockEditorForm>(S(), Palettes.get());
        Palettes->setBlockForm(Form.get());
    }
    template <typename W> W* In(QWidget* window, const char* name) {
        W* w = window->findChild<W*>(name);
        // ASSERT cannot be used in a function that returns a value, so a wrong name is reported
        // here and null is handed on.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename W> W* Editor(const char* name) { return In<W>(Form.get(), name); }
    template <typename W> W* PaletteEditor(const char* name) { return In<W>(Palettes.get(), name); }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    // The block editor hands the palette editor back to its former parent when it is destroyed, so
    // it has to go first. Both are gone before the base class is torn down.
    ~EditorWindows() override {
        Form.reset();
        Palettes.reset();
    }
    std::unique_ptr<TPalettenForm> Palettes;
    std::unique_ptr<TBlockEditorForm> Form;
};

TEST_F(EditorWindows, TheControlsFollowTheFamily) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        OpenWindows(family);
        const bool frlg = family == GameFamily::FRLG;
        EXPECT_EQ(Editor<QComboBox>("Cbo_Paletten")->count(), family == GameFamily::RS ? 12 : 13);
        EXPECT_EQ(Editor<QLineEdit>("Txt_Aufgaben2")->isEnabled(), frlg);
        EXPECT_EQ(Editor<QLineEdit>("Txt_Hinterdrund2")->isEnabled(), frlg);
        EXPECT_EQ(Editor<QComboBox>("Cbo_Aufgaben")->count(), 256);
        EXPECT_EQ(Editor<QComboBox>("Cbo_Hintergrund")->count(), frlg ? 9 : 3);
        EXPECT_EQ(Form->windowTitle(), QString("Block Editor     1.Teil: 0  2.Teil: 1"));
    }
}

TEST_F(EditorWindows, AFieldAndItsListFollowEachOther) {
    OpenWindows();
    auto* field = Editor<QLineEdit>("Txt_Aufgaben");
    auto* list = Editor<QComboBox>("Cbo_Aufgaben");
    // The field is hexadecimal: 2A selects index 42, and index 17 is written back as 11.
    field->setText("2A");
    EXPECT_EQ(list->currentIndex(), 0x2A);
    list->setCurrentIndex(0x11);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test sends it.
    emit list->activated(0x11);
    EXPECT_EQ(field->text(), "11");
    auto* layer = Editor<QLineEdit>("Txt_Hinterdrund");
    auto* layers = Editor<QComboBox>("Cbo_Hintergrund");
    // The high digit is the list index, so 20 selects entry 2; 30 would need a fourth entry where
    // E has three.
    layer->setText("20");
    EXPECT_EQ(layers->currentIndex(), 2);
    layer->setText("30"); // no list entry for a value the games do not know
    EXPECT_EQ(layers->currentIndex(), -1);
}

TEST_F(EditorWindows, ClicksOutsideTheDrawnBlocksSelectNothing) {
    OpenWindows();
    auto* palette = Editor<PictureView>("BlockPaletteBox");
    const QImage& picture = S().Gfx.Pictures.BlockPalette;
    // Blocks are 16 pixels square, so x = 20 lies in column 1 of the first row, which is block 1.
    emit palette->PicturePressed(QPoint(20, 4), Qt::LeftButton, {});
    ASSERT_EQ(Form->State().CurrentBlock(), 1);
    // Both points lie beyond the picture. Without a bounds check the one to the right would count
    // as the first block of the next row.
    emit palette->PicturePressed(QPoint(picture.width() + 3, 4), Qt::LeftButton, {});
    emit palette->PicturePressed(QPoint(4, picture.height() + 3), Qt::LeftButton, {});
    EXPECT_EQ(Form->State().CurrentBlock(), 1);
    emit palette->PictureMoved(QPoint(picture.width() + 3, 4), Qt::NoButton, {});
    EXPECT_TRUE(Editor<QLabel>("Lbl_Block")->text().isEmpty());
    emit palette->PictureMoved(QPoint(20, 4), Qt::NoButton, {});
    EXPECT_EQ(Editor<QLabel>("Lbl_Block")->text(), "001");
    EXPECT_EQ(Editor<QLabel>("Lbl_Offset")->text(), Hex6(Built.Tilesets[0].Blocks + 16));
}

TEST_F(EditorWindows, SpeichernWritesTheBlockDrawnWithTheMouse) {
    OpenWindows();
    // The block of the map's first cell, so that saving it changes the top left corner of the map
    // picture, which is compared below.
    const int block = S().LoadedMap.CellBlocks[0];
    auto* palette = Editor<PictureView>("BlockPaletteBox");
    const int perRow = S().Gfx.Pictures.BlockPalette.width() / 16;
    // The block number is turned into column and row; the 2 pixels put the point inside the
    // square.
    emit palette->PicturePressed(QPoint((block % perRow) * 16 + 2, (block / perRow) * 16 + 2), Qt::LeftButton,
                                 {});
    ASSERT_EQ(Form->State().CurrentBlock(), block);
    auto* tiles = Editor<PictureView>("TilesetBox");
    // Column 3, row 2 with 16 tiles to a row: 2 * 16 + 3 = 35.
    emit tiles->PicturePressed(QPoint(3 * 8 + 1, 2 * 8 + 1), Qt::LeftButton, {}); // tile 0x23
    emit tiles->PictureReleased(QPoint(), Qt::LeftButton, {});
    Click(Editor<QCheckBox>("XFlip"));
    auto* blockBox = Editor<PictureView>("BlockBox");
    // Pressing and dragging with the button held places the tile twice: x = 1 falls in the first
    // 8-pixel column and x = 9 in the second, the block's first two entries.
    emit blockBox->PicturePressed(QPoint(1, 1), Qt::LeftButton, {});
    emit blockBox->PictureMoved(QPoint(9, 1), Qt::LeftButton, {});
    emit blockBox->PictureReleased(QPoint(9, 1), Qt::LeftButton, {});
    const QImage before = S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16);
    Click(Editor<QPushButton>("Cmd_Speichern"));
    const QByteArray raw = RomBytes(Pair().BlockRecordOffset(block), 4);
    const uint16_t expected = TileEntry::Make(0x23, Form->State().Palette(), true).Value;
    // Entries are stored low byte first; uint8_t keeps a byte of 0x80 or more from being
    // sign-extended.
    EXPECT_EQ(uint8_t(raw[0]) | (uint8_t(raw[1]) << 8), expected);
    EXPECT_EQ(uint8_t(raw[2]) | (uint8_t(raw[3]) << 8), expected);
    EXPECT_EQ(S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16), Form->State().CompositeBlock());
    EXPECT_NE(S().Gfx.Pictures.MapPicture.copy(0, 0, 16, 16), before);
}

TEST_F(EditorWindows, ASwatchShowsItsColourInTheSlidersAndTheGbaValue) {
    OpenWindows();
    // Colour 5 of palette 2 is index 37. The sliders hold five bits per channel: 248 / 8 = 31 and
    // 80 / 8 = 10.
    Pair().MapPalette.Colors[2 * 16 + 5] = MakeRgb(248, 0, 80);
    Palettes->Frame()->SelectPalette(2);
    QTest::mouseClick(Palettes->Frame()->Swatch(5), Qt::LeftButton);
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Rot")->value(), 31);
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Gruen")->value(), 0);
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Blau")->value(), 10);
    EXPECT_EQ(PaletteEditor<QLabel>("Lbl_Rot")->text(), "248");
    EXPECT_EQ(PaletteEditor<QLabel>("Lbl_Blau")->text(), "80");
    // Red is in the low five bits and blue starts at bit 10: 31 + 10 * 1024 = 0x281F.
    EXPECT_EQ(PaletteEditor<QLineEdit>("Txt_GBC")->text(), "281F");

    PaletteEditor<QLineEdit>("Txt_GBC")->setText("7FFF");
    Click(PaletteEditor<QPushButton>("Cmd_HexToRGB"));
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Gruen")->value(), 31);
    EXPECT_EQ(Palettes->ShownColor(), MakeRgb(248, 248, 248));
    EXPECT_EQ(PaletteEditor<QLineEdit>("Txt_GBC")->text(), "7FFF");

    // G is no hexadecimal digit: one error, and the colour shown before stays.
    PaletteEditor<QLineEdit>("Txt_GBC")->setText("G1");
    Click(PaletteEditor<QPushButton>("Cmd_HexToRGB"));
    EXPECT_EQ(F.Msg.Errors().size(), 1);
    EXPECT_EQ(Palettes->ShownColor(), MakeRgb(248, 248, 248));
}

TEST_F(EditorWindows, AColourWithLowBitsIsKeptUntilASliderMoves) {
    OpenWindows();
    Pair().MapPalette.Colors[3 * 16 + 1] = MakeRgb(13, 200, 77);
    Palettes->Frame()->SelectPalette(3);
    QTest::mouseClick(Palettes->Frame()->Swatch(1), Qt::LeftButton);
    // 13 / 8 is 1, and 77 / 8 is 9, shown as 72, yet the colour itself is kept whole. Saving at
    // this point must not round it.
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Rot")->value(), 1);
    EXPECT_EQ(PaletteEditor<QLabel>("Lbl_Gruen")->text(), "200");
    EXPECT_EQ(PaletteEditor<QLabel>("Lbl_Blau")->text(), "72");
    EXPECT_EQ(Palettes->ShownColor(), MakeRgb(13, 200, 77));
    Click(PaletteEditor<QPushButton>("Cmd_Speichern"));
    EXPECT_EQ(Pair().MapPalette.Colors[3 * 16 + 1], MakeRgb(13, 200, 77));
    // A moved slider rebuilds all three channels from the slider positions 2, 25 and 9, so blue
    // drops from 77 to 72 as well.
    PaletteEditor<QSlider>("Scl_Rot")->setValue(2);
    EXPECT_EQ(Palettes->ShownColor(), MakeRgb(16, 200, 72));
}

TEST_F(EditorWindows, BothEditorsShowTheSamePalette) {
    OpenWindows();
    Palettes->Frame()->SelectPalette(4);
    EXPECT_EQ(Editor<QComboBox>("Cbo_Paletten")->currentIndex(), 4);
    EXPECT_EQ(Form->State().Palette(), 4);
    // A different index than before, so this direction cannot pass on the state left by the first.
    Editor<QComboBox>("Cbo_Paletten")->setCurrentIndex(7);
    EXPECT_EQ(Palettes->Frame()->SelectedPaletteIndex(), 7);
}

TEST_F(EditorWindows, AnAppliedColourWrittenToTheRomShowsOnTheMap) {
    OpenWindows(GameFamily::RS);
    // Every colour in memory changes; the write puts back six palettes at
    // the primary and ten at the secondary, nothing else.
    const RomOffset primary = Built.Tilesets[0].Palettes;
    const RomOffset secondary = Built.Tilesets[1].Palettes;
    const QByteArray primaryBefore = RomBytes(primary, 512);
    const QByteArray secondaryBefore = RomBytes(secondary, 512);
    const QImage mapBefore = S().Gfx.Pictures.MapPicture.copy();
    for (RgbColor& c : Pair().MapPalette.Colors)
        c = MakeRgb(248, 8, 16);
    TilesetPalettes::WriteToRom(S());
    const QByteArray primaryAfter = RomBytes(primary, 512);
    const QByteArray secondaryAfter = RomBytes(secondary, 512);
    // 31 + 1 * 32 + 2 * 1024 = 0x083F, stored low byte first.
    const QByteArray red = QByteArray::fromHex("3f08"); // 31, 1, 2
    // Six palettes of 32 bytes are 192 bytes or 96 colours. The secondary keeps the same palette
    // offsets, so its ten start at byte 192 and hold 160 colours.
    EXPECT_EQ(primaryAfter.left(192), red.repeated(96));
    EXPECT_EQ(primaryAfter.mid(192), primaryBefore.mid(192));
    EXPECT_EQ(secondaryAfter.left(192), secondaryBefore.left(192));
    EXPECT_EQ(secondaryAfter.mid(192), red.repeated(160));
    EXPECT_NE(S().Gfx.Pictures.MapPicture, mapBefore);
    // The town's palettes are shared with the other town tilesets: the user is told.
    EXPECT_TRUE(F.Msg.Texts().join("|").contains("auch für die Tilesets: 3, 6"));
}

TEST_F(EditorWindows, TheCurrentPaletteGoesToAFileAndBackInEveryFormat) {
    OpenWindows();
    Editor<QComboBox>("Cbo_Paletten")->setCurrentIndex(5);
    // Red rises while blue falls, so a lost order or swapped channels would show in the
    // comparison.
    for (int i = 0; i < 16; ++i)
        Pair().MapPalette.Colors[size_t(5 * 16 + i)] = MakeRgb(8 * i, 16, 248 - 8 * i);
    // A copy of the whole map palette, so the comparison also catches a load that touches another
    // palette.
    const auto colors = Pair().MapPalette.Colors;
    QAction* save = Form->findChild<QAction*>("PaletteInDateiSpeichern");
    QAction* load = Form->findChild<QAction*>("PaletteAusDateiLaden");
    ASSERT_TRUE(save && load);
    for (const char* ending : {".pal", ".act", ".tpl", ".gpl"}) {
        const QString path = F.Dir.File(QString("pal5") + ending);
        F.Ask.SaveNames = {path};
        save->trigger();
        EXPECT_EQ(F.Ask.LastPreset, "Pal5");
        ASSERT_TRUE(QFileInfo::exists(path)) << ending;
        // Blackened before loading, or the comparison would pass without the file being read.
        for (int i = 0; i < 16; ++i)
            Pair().MapPalette.Colors[size_t(5 * 16 + i)] = 0;
        F.Ask.OpenNames = {path};
        load->trigger();
        EXPECT_EQ(Pair().MapPalette.Colors, colors) << ending;
    }
    EXPECT_TRUE(F.Msg.Errors().isEmpty()) << F.Msg.Errors().join("|").toStdString();
}

TEST_F(EditorWindows, PickingFromTheScreenSaysWhenItIsNotPossible) {
    OpenWindows();
    // The offscreen platform has neither a screen to read nor a portal.
    Click(PaletteEditor<QPushButton>("Cmd_PickColor"));
    EXPECT_FALSE(Palettes->IsPicking());
    EXPECT_EQ(F.Msg.Texts().value(0),
              "Eine Farbe vom Bildschirm aufzunehmen ist auf diesem System nicht möglich.");
    // A picked colour is cut to five bits per channel, unlike a swatch's: 100 / 8 = 12 gives 96,
    // 50 gives 48 and 25 gives 24.
    Palettes->TakePickedColor(MakeRgb(100, 50, 25));
    EXPECT_EQ(PaletteEditor<QSlider>("Scl_Rot")->value(), 12);
    EXPECT_EQ(Palettes->ShownColor(), MakeRgb(96, 48, 24));
}

} // namespace

namespace {

// "Block Editor" in the main window: available once a map is open, and it
// opens the editor on the map's pair, modally.
TEST(BlockEditorItem, OpensTheEditorOnceAMapIsOpen) {
    SessionFixture f;
    // The title expected at the end is German, so the language is set before the window is built.
    f.S->Profile.WriteSetting("Sprache", "Deutsch");
    f.Reset();
    TTolbrekMainForm window(*f.S);
    QAction* item = window.Action("BlockEditor1");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    const QString rom = f.Dir.File("demo.gba");
    ASSERT_TRUE(RomBuilder::SampleRom().Build().WriteFile(rom));
    f.Ask.OpenNames.push_back(rom);
    window.Action("Load1")->trigger();
    ASSERT_TRUE(f.S->Rom.IsOpen);
    // An open ROM alone is not enough; the item waits for a map.
    EXPECT_FALSE(item->isEnabled());
    emit window.OpenMapRequested("0.0");
    ASSERT_EQ(f.S->CurrentMapRef, "0.0");
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(window.Action("Img_BlockEditor")->isEnabled());

    QString opened;
    // Has to be queued before the trigger, which blocks in the modal window's event loop. The
    // timer fires in that loop, notes the window and closes it, which lets the trigger return.
    // With no modal window, opened stays empty and the comparison fails.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName() + " " + modal->windowTitle();
            modal->close();
        }
    });
    item->trigger();
    EXPECT_EQ(opened, "BlockEditorForm Block Editor     1.Teil: 0  2.Teil: 1");
}

} // namespace

namespace {

// A saved block reaches the event picture too when the events page is shown.
TEST(BlockEditorItem, ASavedBlockShowsOnTheEventsPage) {
    SessionFixture f;
    TTolbrekMainForm window(*f.S);
    const QString rom = f.Dir.File("demo.gba");
    ASSERT_TRUE(RomBuilder::SampleRom().Build().WriteFile(rom));
    f.Ask.OpenNames.push_back(rom);
    window.Action("Load1")->trigger();
    emit window.OpenMapRequested("0.0");
    // The events page is shown before saving, so its picture exists and has to be redrawn by the
    // save.
    window.Pages()->setCurrentIndex(TTolbrekMainForm::PageEvents);
    const QImage& events = f.S->Gfx.Pictures.EventPicture;
    ASSERT_FALSE(events.isNull());
    const QImage before = events.copy(0, 0, 16, 16);

    BlockEditorState editor(*f.S);
    editor.Open();
    ASSERT_TRUE(editor.SelectBlock(f.S->LoadedMap.CellBlocks[0]));
    editor.SelectTile(0x21);
    // Four columns by two rows cover the block's eight entries, so nothing of the old drawing is
    // left.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 2; ++row)
            editor.PlaceAt(column, row);
    // The behaviour is handed back as its own texts, so just the tiles change.
    ASSERT_TRUE(editor.Save(BehaviourFields::TextsOf(editor.Behaviour(), f.S->Rom.Family)));
    EXPECT_NE(f.S->Gfx.Pictures.EventPicture.copy(0, 0, 16, 16), before);
    EXPECT_EQ(f.S->Gfx.Pictures.EventPicture.copy(0, 0, 16, 16), editor.CompositeBlock());
}

} // namespace

namespace {

// The block editor is modal: the palette editor it shows must be one of its
// windows to take clicks, and must outlive it.
TEST_F(EditorWindows, ThePaletteEditorTakesInputBesideTheModalEditorAndOutlivesIt) {
    Open(RomBuilder(GameFamily::E).Build());
    QWidget home;
    // On the heap under home, which deletes it at the end of the test; the inner scope ends the
    // editor's life earlier.
    auto* palettes = new TPalettenForm(S(), &home);
    {
        TBlockEditorForm form(S(), palettes);
        QAction* show = form.findChild<QAction*>("PalettenEditorAnzeigen");
        ASSERT_NE(show, nullptr);
        // Showing makes the palette editor a child of the modal form, since Qt blocks input to
        // windows outside it. isWindow checks that it was not embedded as a plain child widget.
        show->trigger();
        EXPECT_EQ(palettes->parentWidget(), &form);
        EXPECT_TRUE(palettes->isWindow());
        EXPECT_TRUE(palettes->isVisible());
    }
    // Qt deletes children with their parent, so the form has to hand the palette editor back
    // before it goes; otherwise this pointer would dangle.
    EXPECT_EQ(palettes->parentWidget(), &home);
    EXPECT_FALSE(palettes->isVisible());
    EXPECT_TRUE(palettes->isWindow());
}

} // namespace

namespace {

// The palette editor shown beside the block editor keeps its own texts when
// the block editor relabels itself (after reloading blocks or writing the
// palettes), in either language.
TEST_F(EditorWindows, TheBlockEditorRelabelsOnlyItsOwnControls) {
    struct Case {
        const char* Language;
        const char* Take;
        const char* HexCaption;
    };
    for (const Case c :
         {Case{"Deutsch", "Übernehmen", "GBA HEX Farbwert"}, Case{"English", "Apply", nullptr}}) {
        SCOPED_TRACE(c.Language);
        F.Reset();
        Open(RomBuilder(GameFamily::E).Build());
        S().Texts.ReadLanguageList(S().Profile);
        ASSERT_GE(S().Texts.IndexOf(c.Language), 0);
        S().Texts.OpenLanguage(S().Texts.IndexOf(c.Language));
        QWidget home;
        auto* palettes = new TPalettenForm(S(), &home);
        TBlockEditorForm form(S(), palettes);
        form.show();
        form.findChild<QAction*>("PalettenEditorAnzeigen")->trigger();
        ASSERT_EQ(palettes->parentWidget(), &form);
        // It opens beside the block editor, not over its menus.
        const QMenuBar* menus = form.findChild<QMenuBar*>();
        ASSERT_NE(menus, nullptr);
        EXPECT_FALSE(
            palettes->frameGeometry().intersects(QRect(menus->mapToGlobal(QPoint(0, 0)), menus->size())));
        auto* take = In<QPushButton>(palettes, "Cmd_Speichern");
        auto* hex = In<QLabel>(palettes, "Lbl_GBC");
        const QString takeText = take->text(), hexText = hex->text();
        EXPECT_EQ(takeText, QString::fromUtf8(c.Take));
        if (c.HexCaption) {
            EXPECT_EQ(hexText, c.HexCaption);
        }
        for (const char* action : {"BlocksNeuLaden", "PalettenInsRomSpeichern"}) {
            form.findChild<QAction*>(action)->trigger();
            EXPECT_EQ(take->text(), takeText) << action;
            EXPECT_EQ(hex->text(), hexText) << action;
        }
    }
}

} // namespace

namespace {

// The block being edited is framed in the block column and named, whatever
// block the mouse passes over.
TEST_F(EditorWindows, TheEditedBlockIsFramedAndNamed) {
    OpenWindows();
    auto* palette = Editor<PictureView>("BlockPaletteBox");
    auto* frame = Editor<QLabel>("Img_EditedBlock");
    const int perRow = ViewSettings::BlocksPerRow(S());
    const int scale = palette->ShownScale();
    const int secondary = RomBuilder::PrimaryBlocks(GameFamily::E) + 1;
    for (const int block : {3, perRow + 1, secondary}) {
        const QPoint cell(16 * (block % perRow), 16 * (block / perRow));
        QTest::mouseClick(palette, Qt::LeftButton, {}, (cell + QPoint(5, 5)) * scale);
        EXPECT_EQ(frame->pos(), cell * scale) << block;
        EXPECT_FALSE(frame->isHidden());
        EXPECT_EQ(Editor<QLabel>("Lbl_EditedBlock")->text(), Hex(block, 3));
    }
    // Hovering names the block under the mouse; the edited one keeps its name.
    const QPointF over = QPointF(5, 5) * scale;
    QMouseEvent move(QEvent::MouseMove, over, palette->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &move);
    EXPECT_EQ(Editor<QLabel>("Lbl_Block")->text(), Hex(0, 3));
    EXPECT_EQ(Editor<QLabel>("Lbl_EditedBlock")->text(), Hex(secondary, 3));
}

} // namespace
