#include "maps/MapFileHeaderView.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapLayout.h"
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
    {"Grp_MFH_Groesse", 930, "MapGrosse:"},
    {"Lbl_MFH_Breite", 931, "Breite:"},
    {"Lbl_MFH_Hoehe", 932, "Höhe:"},
    {"Cmd_MFH_GroesseAendern", 933, "Grosse andern"},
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

    auto* size = TagCaptions::Named(new QGroupBox(this), "Grp_MFH_Groesse", Captions);
    auto* sizeForm = new QFormLayout(size);
    Txt_MFH_Breite = TagCaptions::Named(new QLineEdit(size), "Txt_MFH_Breite", Captions);
    Txt_MFH_Hoehe = TagCaptions::Named(new QLineEdit(size), "Txt_MFH_Hoehe", Captions);
    sizeForm->addRow(TagCaptions::Named(new QLabel(size), "Lbl_MFH_Breite", Captions), Txt_MFH_Breite);
    sizeForm->addRow(TagCaptions::Named(new QLabel(size), "Lbl_MFH_Hoehe", Captions), Txt_MFH_Hoehe);
    auto* resize = TagCaptions::Named(new QPushButton(size), "Cmd_MFH_GroesseAendern", Captions);
    sizeForm->addRow(resize);
    layout->addRow(size);
    connect(resize, &QPushButton::clicked, this, &MapFileHeaderView::ChangeSizeClick);
    Relabel();
}

void MapFileHeaderView::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
}

void MapFileHeaderView::ChangeSizeClick() {
    const int width = MapLayoutPanel::FieldNumber(Txt_MFH_Breite->text());
    const int height = MapLayoutPanel::FieldNumber(Txt_MFH_Hoehe->text());
    Maps::ResizeMapInMemory(S, width, height);
    Fill();
}

void MapFileHeaderView::Fill() {
    Txt_MFH_Breite->setText(QString::number(S.LoadedMap.MapWidth));
    Txt_MFH_Hoehe->setText(QString::number(S.LoadedMap.MapHeight));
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
