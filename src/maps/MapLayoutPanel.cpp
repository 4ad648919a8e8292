#include "maps/MapLayoutPanel.h"

#include "app/Session.h"
#include "maps/LayoutTable.h"
#include "maps/MapLayout.h"
#include "maps/MapOpening.h"
#include "rom/Errors.h"
#include "rom/HexEditWidget.h"
#include "rom/TagCaptionsWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// A control's Tag is the key of its text in the header page's section.
constexpr TagCaption Captions[] = {
    {"Grp_BenutzteTilesets", 920, "Benutzte Tilesets:"},
    {"Lbl_HeaderTile1", 921, "Primär:"},
    {"Lbl_HeaderTile2", 922, "Sekundär:"},
    {"Cmd_TilesetAendern", 923, "Tileset andern"},
    {"Grp_MapGroesse", 930, "MapGrosse:"},
    {"Lbl_MapBreite", 931, "Breite:"},
    {"Lbl_MapHoehe", 932, "Höhe:"},
    {"Cmd_GroesseAendern", 933, "Grosse andern"},
    {"Grp_Layout", 934, "Layout:"},
    {"Cmd_LayoutOeffnen", 935, "Layout öffnen"},
};

// Ties the widgets to the same Captions table that Relabel uses, so a name given here must match
// its entry there to get a text.
template <class W> W* Named(W* widget, const char* name) {
    return TagCaptions::Named(widget, name, Captions);
}
} // namespace

MapLayoutPanel::MapLayoutPanel(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("MapLayoutPanel");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    TilesetGroup = Named(new QGroupBox(this), "Grp_BenutzteTilesets");
    auto* tiles = new QFormLayout(TilesetGroup);
    Txt_HeaderTile1 = Named(new HexEditWidget(TilesetGroup), "Txt_HeaderTile1");
    Txt_HeaderTile2 = Named(new HexEditWidget(TilesetGroup), "Txt_HeaderTile2");
    tiles->addRow(Named(new QLabel(TilesetGroup), "Lbl_HeaderTile1"), Txt_HeaderTile1);
    tiles->addRow(Named(new QLabel(TilesetGroup), "Lbl_HeaderTile2"), Txt_HeaderTile2);
    Cmd_TilesetAendern = Named(new QPushButton(TilesetGroup), "Cmd_TilesetAendern");
    tiles->addRow(Cmd_TilesetAendern);
    layout->addWidget(TilesetGroup);

    SizeGroup = Named(new QGroupBox(this), "Grp_MapGroesse");
    auto* size = new QFormLayout(SizeGroup);
    Txt_MapBreite = Named(new HexEditWidget(SizeGroup), "Txt_MapBreite");
    Txt_MapHoehe = Named(new HexEditWidget(SizeGroup), "Txt_MapHoehe");
    // Decimal numbers, typed through the hex key filter.
    for (HexEditWidget* field : {Txt_HeaderTile1, Txt_HeaderTile2, Txt_MapBreite, Txt_MapHoehe})
        field->SetDecimal(true);
    size->addRow(Named(new QLabel(SizeGroup), "Lbl_MapBreite"), Txt_MapBreite);
    size->addRow(Named(new QLabel(SizeGroup), "Lbl_MapHoehe"), Txt_MapHoehe);
    Cmd_GroesseAendern = Named(new QPushButton(SizeGroup), "Cmd_GroesseAendern");
    size->addRow(Cmd_GroesseAendern);
    layout->addWidget(SizeGroup);

    LayoutGroup = Named(new QGroupBox(this), "Grp_Layout");
    auto* entry = new QVBoxLayout(LayoutGroup);
    Lbl_LayoutNummer = Named(new QLabel(LayoutGroup), "Lbl_LayoutNummer");
    Lbl_LayoutMaps = Named(new QLabel(LayoutGroup), "Lbl_LayoutMaps");
    Lbl_LayoutMaps->setWordWrap(true);
    Cmd_LayoutOeffnen = Named(new QPushButton(LayoutGroup), "Cmd_LayoutOeffnen");
    entry->addWidget(Lbl_LayoutNummer);
    entry->addWidget(Lbl_LayoutMaps);
    entry->addWidget(Cmd_LayoutOeffnen);
    entry->addStretch(1);
    layout->addWidget(LayoutGroup);
    layout->addStretch(1);

    connect(Cmd_TilesetAendern, &QPushButton::clicked, this, &MapLayoutPanel::ChangeTilesetsClick);
    connect(Cmd_GroesseAendern, &QPushButton::clicked, this, &MapLayoutPanel::ResizeMapClick);
    connect(Cmd_LayoutOeffnen, &QPushButton::clicked, this, &MapLayoutPanel::OpenLayoutClick);
    Relabel();
    for (QGroupBox* group : {TilesetGroup, SizeGroup, LayoutGroup})
        group->setEnabled(false);
}

void MapLayoutPanel::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
}

void MapLayoutPanel::Fill() {
    const LoadedMap& m = S.LoadedMap;
    const bool shown = m.HasLayoutRecord() && m.FooterValid;
    TilesetGroup->setEnabled(shown);
    SizeGroup->setEnabled(shown);
    auto number = [&](int value) { return shown && value >= 0 ? QString::number(value) : QString(); };
    Txt_HeaderTile1->setText(number(m.PrimaryTilesetNumber));
    Txt_HeaderTile2->setText(number(m.SecondaryTilesetNumber));
    Txt_MapBreite->setText(number(m.MapWidth));
    Txt_MapHoehe->setText(number(m.MapHeight));
    FillLayoutEntry();
}

void MapLayoutPanel::FillLayoutEntry() {
    const LoadedMap& m = S.LoadedMap;
    const int layout = m.OpenLayoutNumber();
    const LayoutTable::Entry entry = LayoutTable::Read(S, layout);
    const bool known = entry.Number != 0;
    Lbl_LayoutNummer->setText(layout > 0 ? S.Texts("Header", "936", "Nummer:") + " " + QString::number(layout)
                                         : QString());
    // Which maps change with it when it is edited.
    std::vector<MapHeaderScan::Place> others;
    for (const MapHeaderScan::Place& p : entry.Users)
        if (p.Header != m.HeaderOffset)
            others.push_back(p);
    QString users;
    if (known && m.LayoutNumber != 0)
        users = others.empty()
                    ? S.Texts("Allgemein", "960", "(keine Map)")
                    : S.Texts("Header", "937", "Benutzt von:") + " " + LayoutTable::MapList(others);
    else if (known && !others.empty())
        users = S.Texts("Header", "938", "Auch benutzt von:") + " " + LayoutTable::MapList(others);
    else if (layout > 0 && !known)
        users = S.Texts("Header", "939", "Nicht in der Layout-Tabelle");
    Lbl_LayoutMaps->setText(users);
    LayoutGroup->setEnabled(layout > 0);
    Cmd_LayoutOeffnen->setVisible(m.LayoutNumber == 0);
    Cmd_LayoutOeffnen->setEnabled(m.HeaderOffset != 0 && entry.Kind == LayoutTable::EntryKind::Layout);
}

void MapLayoutPanel::OpenLayoutClick() {
    if (Maps::AskOpenLayout(S, S.LoadedMap.OpenLayoutNumber()))
        emit LayoutOpened();
}

// Reads base 10 although the fields are hex edit widgets: " 12 " gives 12, while "1A" and an empty
// text throw.
int MapLayoutPanel::FieldNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ConversionError(("'" + text + "' is not a valid integer value").toStdString());
    return value;
}

// Both numbers are parsed before the call, so an error in the second field leaves the ROM
// unchanged.
void MapLayoutPanel::ChangeTilesetsClick() {
    const int primary = FieldNumber(Txt_HeaderTile1->text());
    const int secondary = FieldNumber(Txt_HeaderTile2->text());
    Maps::ChangeTilesets(S, primary, secondary);
    Fill();
}

// The height is parsed first, so its error is the one raised when both fields are wrong.
void MapLayoutPanel::ResizeMapClick() {
    const int height = FieldNumber(Txt_MapHoehe->text());
    const int width = FieldNumber(Txt_MapBreite->text());
    Maps::ResizeMap(S, width, height);
    Fill();
}
