#include "maps/MapFileHeaderView.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapLayoutPanel.h"
#include "maps/TilesetNumbers.h"
#include "rom/TagCaptionsWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr TagCaption Captions[] = {
    {"Grp_MFH_Tilesets", 920, "Benutzte Tilesets:"},
    {"Lbl_MFH_Tileset1", 921, "Primär:"},
    {"Lbl_MFH_Tileset2", 922, "Sekundär:"},
    {"Cmd_MFH_TilesetAendern", 923, "Tileset andern"},
};
} // namespace

MapFileHeaderView::MapFileHeaderView(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("HeaderMapFileView");
    auto* layout = new QFormLayout(this);
    auto* group = TagCaptions::Named(new QGroupBox(this), "Grp_MFH_Tilesets", Captions);
    auto* form = new QFormLayout(group);
    Txt_MFH_Tileset1 = TagCaptions::Named(new QLineEdit(group), "Txt_MFH_Tileset1", Captions);
    Txt_MFH_Tileset2 = TagCaptions::Named(new QLineEdit(group), "Txt_MFH_Tileset2", Captions);
    form->addRow(TagCaptions::Named(new QLabel(group), "Lbl_MFH_Tileset1", Captions), Txt_MFH_Tileset1);
    form->addRow(TagCaptions::Named(new QLabel(group), "Lbl_MFH_Tileset2", Captions), Txt_MFH_Tileset2);
    auto* change = TagCaptions::Named(new QPushButton(group), "Cmd_MFH_TilesetAendern", Captions);
    form->addRow(change);
    layout->addRow(group);
    connect(change, &QPushButton::clicked, this, &MapFileHeaderView::ChangeTilesetsClick);
    Relabel();
}

void MapFileHeaderView::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
}

void MapFileHeaderView::Fill() {
    Txt_MFH_Tileset1->setText(QString::number(S.Gfx.Tilesets.PrimaryNumber));
    Txt_MFH_Tileset2->setText(QString::number(S.Gfx.Tilesets.SecondaryNumber));
}

void MapFileHeaderView::ChangeTilesetsClick() {
    const int primary = MapLayoutPanel::FieldNumber(Txt_MFH_Tileset1->text());
    const int secondary = MapLayoutPanel::FieldNumber(Txt_MFH_Tileset2->text());
    const RomOffset table = S.Tables.TilesetTable;
    LoadedMap& m = S.LoadedMap;
    m.EditedFooter.PrimaryTileset = TilesetNumbers::OffsetOf(table, S.Rom.Family, primary);
    m.EditedFooter.SecondaryTileset = TilesetNumbers::OffsetOf(table, S.Rom.Family, secondary);
    LoadMapTilesets(S, m.EditedFooter.PrimaryTileset, m.EditedFooter.SecondaryTileset);
    InvalidateMapPicture(S);
    DrawMap(S);
}
