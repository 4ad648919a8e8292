// The main window's subsystems: each page and tool window installs itself
// into the shell, and the window's own tools are wired here. The map page
// is built at once; the other pages are built when first entered, the tool
// windows when first used.
#include "app/TolbrekMainForm.h"

#include "app/Session.h"
#include "connections/AnbindungenForm.h"
#include "events/EventsPage.h"
#include "exchange/MapBankHeaderForm.h"
#include "exchange/MapEinfuegenForm.h"
#include "exchange/NewMapForm.h"
#include "gfx/PictureExport.h"
#include "mapedit/MapCanvasPanel.h"
#include "mapedit/PermissionPanel.h"
#include "maps/HeaderPage.h"
#include "maps/LayoutNotesPanel.h"
#include "maps/MapListPanel.h"
#include "play/GameWindow.h"
#include "repoint/OffsetChooserDialog.h"
#include "repoint/TableMoveCommands.h"
#include "repoint/UmpointenForm.h"
#include "selection/SelectionToolsView.h"
#include "tiles/BlockEditorForm.h"
#include "undo/HistoryWindow.h"
#include "wild/WildePokemonFrame.h"
#include "worldmap/WeltkarteForm.h"

#include <QPushButton>

void TTolbrekMainForm::InstallSubsystems() {
    Chooser = std::make_unique<OffsetChooserDialog>(S, this);
    S.Chooser = Chooser.get();
    Wire("Img_Find", [this] { ShowFreeSpaceTool(S, this); });
    Wire("SaveMapPic1", [this] { SaveMapPicture(S); });
    Wire("SaveBlockPalettePic1", [this] { SaveBlockPalettePicture(S); });
    // The picture items become usable once a block palette has been drawn.
    connect(&S.Gfx.Signals, &GfxSignals::BlockPaletteDrawn, this, [this] {
        for (const char* item : {"SaveMapPic1", "SaveBlockPalettePic1", "SaveEventPic1"})
            SetItemEnabled(item, true);
    });
    MapListPanel::Install(*this);
    LayoutNotesPanel::Install(*this);
    MapCanvasPanel::Install(*this);
    PermissionPanel::Install(*this);
    SelectionToolsView::Install(*this);
    TFrame_WildePokemon::Install(*this);
    Wire("MapBankHeaderverschieben1", [this] { TableMoveCommands::MoveBankTableCommand(S, this); });
    Wire("MapBankverschieben1", [this] { TableMoveCommands::MoveMapListCommand(S, this); });
    Wire("Anbindungslisteverschieben1", [this] { TableMoveCommands::MoveFooterTableCommand(S, this); });
    Wire("WildePokemonHeaderverschieben1", [this] { TableMoveCommands::MoveWildTableCommand(S, this); });
    Cmd_MakeBank->setEnabled(true);
    connect(Cmd_MakeBank, &QPushButton::clicked, this,
            [this] { TableMoveCommands::CreateBankCommand(S, this); });
    TBlockEditorForm::Install(*this);
    HeaderPage::Install(*this);
    TAnbindungenForm::Install(*this);
    EventsPage::Install(*this);
    THistoryWindow::Install(*this);
    TMapForm::Install(*this);
    TMapEinfuegenForm::Install(*this);
    TMapBankHeaderForm::Install(*this);
    TWeltkarteForm::Install(*this);
    GameWindow::Install(*this);
}
