#include "maps/ProfiHeaderView.h"
#include "maps/HeaderUndo.h"
#include "undo/StepNames.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "gfx/PictureView.h"
#include "gfx/TilesetLoader.h"
#include "mapedit/MapCanvasInput.h"
#include "mapedit/MapEdits.h"
#include "maps/MapLayout.h"
#include "maps/MapLoading.h"
#include "maps/TilesetNumbers.h"
#include "repoint/TypedNumber.h"
#include "rom/Conversions.h"
#include "rom/Errors.h"
#include "rom/TagCaptionsWidget.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Rows are keyed by object name. Label() composes the Lbl_ names, so a field added to the lists
// below needs a matching Lbl_ row here for its caption. The three save buttons share number 114
// because they carry the same words.
constexpr TagCaption Captions[] = {
    {"Grp_MapBankHeader", 970, "MapBankHeader:"},
    {"Grp_MapDaten", 971, "MapDaten:"},
    {"Grp_TilesetDaten", 972, "TilesetDaten:"},
    {"Grp_RandBlock", 996, "RandBlock: (Wird immer Zusammen mit der Map gespeichert.)"},
    {"Cmd_MapEinstellungen_Speichern", 114, "Speichern und Map Neu Laden"},
    {"Cmd_MapDaten_Speichern", 114, "Speichern und Map Neu Laden"},
    {"Cmd_TilesetDaten_Speichern", 114, "Speichern und Map Neu Laden"},
    {"Lbl_MapBankHeader", 973, "MapBankHeader:"},
    {"Lbl_BankNr", 974, "BankNr:"},
    {"Lbl_MapBank", 975, "MapBank:"},
    {"Lbl_MapNr", 976, "MapNr:"},
    {"Lbl_MapHeader", 977, "MapHeader:"},
    {"Lbl_MapOffset", 978, "MapOffset:"},
    {"Lbl_EventOffset", 979, "EventOffset:"},
    {"Lbl_MapScriptsOffset", 980, "MapScriptsOffset:"},
    {"Lbl_AnbindungOffset", 981, "AnbindungOffset:"},
    {"Lbl_Header", 982, "Header:"},
    {"Lbl_Footer", 983, "Footer:"},
    {"Lbl_Breite", 984, "Breite:"},
    {"Lbl_Hohe", 985, "Höhe:"},
    {"Lbl_RandPos", 986, "RandPos:"},
    {"Lbl_MapPos", 987, "MapPos:"},
    {"Lbl_Tileset1", 988, "Tileset1:"},
    {"Lbl_Tileset1Nr", 989, "Tileset1Nr:"},
    {"Lbl_Tileset2", 990, "Tileset2:"},
    {"Lbl_Tileset2Nr", 991, "Tileset2Nr:"},
    {"Lbl_RandBreite", 992, "RandBreite:"},
    {"Lbl_RandHoehe", 993, "RandHöhe:"},
    {"Lbl_T1", 994, "T1:"},
    {"Lbl_T2", 995, "T2:"},
};

// The fields and their labels (the labels are the records' own names).
const char* const HeaderFieldNames[] = {
    "Txt_MapBankHeader", "Txt_BankNr",      "Txt_MapBank",          "Txt_MapNr",           "Txt_MapHeader",
    "Txt_MapOffset",     "Txt_EventOffset", "Txt_MapScriptsOffset", "Txt_AnbindungOffset", "Fld_Header"};
// Every name here except Fld_Footer is connected to FooterFieldEdited(), which picks the record
// member by comparing these same strings. A new name needs a branch there and a line in
// FillFooterFields().
const char* const FooterFieldNames[] = {"Fld_Footer",     "Txt_Breite",     "Txt_Hohe",       "Txt_RandPos",
                                        "Txt_MapPos",     "Txt_Tileset1",   "Txt_Tileset1Nr", "Txt_Tileset2",
                                        "Txt_Tileset2Nr", "Txt_RandBreite", "Txt_RandHoehe"};

// The form in which offsets are shown; OffsetOf() reads it back, which FooterFieldEdited() relies
// on when it fills a partner field and then parses it.
QString Dollar(RomOffset offset) {
    return "$" + Hex6(offset);
}

// Reads base 10 only, so "12" and " 12 " give 12 while "$12" throws ConversionError. Blank text
// throws as well; FooterFieldEdited() filters it out before calling.
int Decimal(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(("'" + text + "' is not a valid integer value").toStdString());
    return v;
}
} // namespace

ProfiHeaderView::ProfiHeaderView(Session& session, QWidget* parent) : QWidget(parent), S(session) {
    setObjectName("HeaderProfiView");
    // Two rows of two groups: side by side the four are wider than the page
    // of a 1280 pixel screen leaves them (the German titles most of all).
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    int placed = 0;
    const auto place = [layout, &placed](QWidget* w) {
        layout->addWidget(w, placed / 2, placed % 2, Qt::AlignTop);
        ++placed;
    };
    auto group = [&](const char* name) {
        auto* g = TagCaptions::Named(new QGroupBox(this), name, Captions);
        place(g);
        return g;
    };
    QGroupBox* header = group("Grp_MapBankHeader");
    auto* headerForm = new QFormLayout(header);
    for (const char* name : HeaderFieldNames)
        headerForm->addRow(Label(name, header), Field(name, header));
    for (const char* name : {"Txt_MapBankHeader", "Txt_BankNr", "Txt_MapBank", "Txt_MapNr", "Txt_MapHeader"})
        findChild<QLineEdit*>(name)->setReadOnly(true);
    Cmd_MapEinstellungen_Speichern =
        TagCaptions::Named(new QPushButton(header), "Cmd_MapEinstellungen_Speichern", Captions);
    headerForm->addRow(Cmd_MapEinstellungen_Speichern);

    QGroupBox* footer = group("Grp_MapDaten");
    auto* footerForm = new QFormLayout(footer);
    for (const char* name : FooterFieldNames)
        footerForm->addRow(Label(name, footer), Field(name, footer));
    Cmd_MapDaten_Speichern = TagCaptions::Named(new QPushButton(footer), "Cmd_MapDaten_Speichern", Captions);
    footerForm->addRow(Cmd_MapDaten_Speichern);

    QGroupBox* tilesets = group("Grp_TilesetDaten");
    auto* tilesetForm = new QFormLayout(tilesets);
    tilesetForm->addRow(Label("Fld_T1", tilesets), Field("Fld_T1", tilesets));
    tilesetForm->addRow(Label("Fld_T2", tilesets), Field("Fld_T2", tilesets));
    Cmd_TilesetDaten_Speichern =
        TagCaptions::Named(new QPushButton(tilesets), "Cmd_TilesetDaten_Speichern", Captions);
    tilesetForm->addRow(Cmd_TilesetDaten_Speichern);

    // The border, shared with the map page's border view: a left click puts
    // the selected block, a right click picks the cell's block.
    QGroupBox* border = group("Grp_RandBlock");
    auto* borderLayout = new QVBoxLayout(border);
    RandBox = new PictureView(border);
    RandBox->setObjectName("RandBox");
    RandBox->SetPicture(&S.Gfx.Pictures.BorderPicture);
    borderLayout->addWidget(RandBox, 0, Qt::AlignLeft);
    Txt_Rand = Field("Txt_Rand", border);
    borderLayout->addWidget(Txt_Rand);
    connect(RandBox, &PictureView::PicturePressed, this,
            [this](const QPoint& p, Qt::MouseButton b, Qt::KeyboardModifiers) {
                MapCanvasInput::BorderMouseDown(S, p, b);
                Txt_Rand->setText(MapEdits::BorderText(S.LoadedMap));
            });
    connect(RandBox, &PictureView::PictureMoved, this,
            [this](const QPoint& p, Qt::MouseButtons, Qt::KeyboardModifiers) {
                MapCanvasInput::BorderMouseMove(S, p);
                Txt_Rand->setText(MapEdits::BorderText(S.LoadedMap));
            });
    connect(RandBox, &PictureView::PictureReleased, this, [this] { MapCanvasInput::BorderMouseUp(S); });
    connect(&S.Gfx.Signals, &GfxSignals::BorderPictureChanged, RandBox, &PictureView::Refresh);
    connect(Txt_Rand, &QLineEdit::textEdited, this, &ProfiHeaderView::BorderTextEdited);

    const char* offsets[] = {"Txt_MapOffset", "Txt_EventOffset", "Txt_MapScriptsOffset",
                             "Txt_AnbindungOffset"};
    for (int kind = 0; kind < 4; ++kind) {
        HeaderOffsets[kind] = findChild<QLineEdit*>(offsets[kind]);
        connect(HeaderOffsets[kind], &QLineEdit::textEdited, this,
                [this, kind](const QString& text) { HeaderOffsetEdited(kind, text); });
    }
    connect(findChild<QLineEdit*>("Fld_Header"), &QLineEdit::textEdited, this,
            &ProfiHeaderView::HeaderBytesEdited);
    connect(findChild<QLineEdit*>("Fld_Footer"), &QLineEdit::textEdited, this,
            &ProfiHeaderView::FooterBytesEdited);
    for (const char* name : FooterFieldNames)
        if (QString(name) != "Fld_Footer") {
            QLineEdit* field = findChild<QLineEdit*>(name);
            connect(field, &QLineEdit::textEdited, this, [this, field] { FooterFieldEdited(field); });
        }
    connect(findChild<QLineEdit*>("Fld_T1"), &QLineEdit::textEdited, this,
            [this](const QString& text) { TilesetBytesEdited(true, text); });
    connect(findChild<QLineEdit*>("Fld_T2"), &QLineEdit::textEdited, this,
            [this](const QString& text) { TilesetBytesEdited(false, text); });
    connect(Cmd_MapEinstellungen_Speichern, &QPushButton::clicked, this, &ProfiHeaderView::SaveHeaderClick);
    connect(Cmd_MapDaten_Speichern, &QPushButton::clicked, this, &ProfiHeaderView::SaveFooterClick);
    connect(Cmd_TilesetDaten_Speichern, &QPushButton::clicked, this, &ProfiHeaderView::SaveTilesetsClick);
    Relabel();
}

// Both prefixes in use, Txt_ and Fld_, are four characters long: "Txt_Breite" becomes "Lbl_Breite"
// and "Fld_T1" becomes "Lbl_T1".
QLabel* ProfiHeaderView::Label(const char* field, QWidget* parent) {
    // A field's label is named after it: Lbl_ and the field's name without its prefix.
    const QByteArray name = "Lbl_" + QByteArray(field).mid(4);
    return TagCaptions::Named(new QLabel(parent), name.constData(), Captions);
}

// The object name set here is the key by which Fill(), the connections and FooterFieldEdited()
// recognise the field.
QLineEdit* ProfiHeaderView::Field(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Room for "$" and six digits, or for a whole record in hex.
    field->setMinimumWidth(QByteArray(name).startsWith("Fld_") ? 240 : 80);
    return field;
}

void ProfiHeaderView::ShowHeaderGroup(bool shown) {
    findChild<QGroupBox*>("Grp_MapBankHeader")->setVisible(shown);
}

void ProfiHeaderView::Relabel() {
    TagCaptions::Relabel(this, S.Texts, "Header", Captions);
}

// Turns typed text into an offset. Blank text or a lone "$" counts as 0, so a field can be emptied
// while typing without an error; other text that is no number throws ConversionError.
RomOffset ProfiHeaderView::OffsetOf(const QString& text) {
    if (text.trimmed().isEmpty() || text.trimmed() == "$")
        return 0;
    const std::optional<int32_t> n = ParseTypedNumber(text);
    if (!n)
        throw ConversionError(("'" + text + "' is not a valid integer value").toStdString());
    return ToRomOffset(uint32_t(*n));
}

// Brings every field and button in line with the session. It uses setText(), which does not emit
// textEdited, so filling is never taken for an edit.
void ProfiHeaderView::Fill() {
    const LoadedMap& m = S.LoadedMap;
    auto set = [this](const char* name, const QString& text) { findChild<QLineEdit*>(name)->setText(text); };
    set("Txt_MapBankHeader", Dollar(S.Tables.MapBankTable));
    // Bank number 255 marks a map without a known bank. Bank and map number are then both shown as
    // 255 and the bank's offset as 0, which also keeps 255 from being used as an index into
    // MapListOffset.
    const bool known = m.BankNumber != 255;
    set("Txt_BankNr", known ? QString::number(m.BankNumber) : "255");
    set("Txt_MapNr", known ? QString::number(m.MapNumber) : "255");
    set("Txt_MapBank", known && m.BankNumber < int(S.MapListOffset.size())
                           ? Dollar(S.MapListOffset[size_t(m.BankNumber)])
                           : "0");
    set("Txt_MapHeader", Dollar(m.HeaderOffset));
    for (int kind = 0; kind < 4; ++kind)
        HeaderOffsets[kind]->setText(Dollar(m.StoredHeader.Pointer(kind)));
    FillHeaderBytes();
    FillFooterFields();
    const TilesetPair& t = S.Gfx.Tilesets;
    // One buffer serves both headers in turn; each is turned into text before the next one
    // overwrites it.
    uint8_t raw[TilesetHeader::Size];
    t.PrimaryHeaderCopy.ToBytes(raw);
    set("Fld_T1", RecordToString(S.Msg, raw, TilesetHeader::Size));
    t.SecondaryHeaderCopy.ToBytes(raw);
    set("Fld_T2", RecordToString(S.Msg, raw, TilesetHeader::Size));
    Txt_Rand->setText(MapEdits::BorderText(m));
    RandBox->Refresh();
    // The buttons follow flags kept in the map, not in the view, so a pending edit keeps its
    // button enabled when the view is filled again.
    Cmd_MapEinstellungen_Speichern->setEnabled(m.HeaderSaveEnabled);
    Cmd_MapDaten_Speichern->setEnabled(m.FooterSaveEnabled);
    Cmd_TilesetDaten_Speichern->setEnabled(m.TilesetSaveEnabled);
}

// Rebuilds the hex text from the edited header, so that it includes pointers typed but not yet
// saved.
void ProfiHeaderView::FillHeaderBytes() {
    const QByteArray bytes = S.LoadedMap.EditedHeader.ToBytes();
    findChild<QLineEdit*>("Fld_Header")
        ->setText(
            RecordToString(S.Msg, reinterpret_cast<const uint8_t*>(bytes.constData()), MapHeader::Size));
}

// Shows the edited footer, both as raw bytes and field by field. The record's layout depends on
// the game family, so the text takes its length from the converted bytes rather than from a
// constant.
void ProfiHeaderView::FillFooterFields() {
    const LoadedMap& m = S.LoadedMap;
    const MapFooter& f = m.EditedFooter;
    const GameFamily family = S.Rom.Family;
    const QByteArray bytes = f.ToBytes(family);
    auto set = [this](const char* name, const QString& text) { findChild<QLineEdit*>(name)->setText(text); };
    set("Fld_Footer",
        RecordToString(S.Msg, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size())));
    set("Txt_Breite", QString::number(f.Width));
    set("Txt_Hohe", QString::number(f.Height));
    set("Txt_RandPos", Dollar(f.Border));
    set("Txt_MapPos", Dollar(f.MapData));
    set("Txt_Tileset1", Dollar(f.PrimaryTileset));
    set("Txt_Tileset2", Dollar(f.SecondaryTileset));
    set("Txt_Tileset1Nr", QString::number(TilesetNumbers::NumberOf(S.Tables.TilesetTable, f.PrimaryTileset)));
    set("Txt_Tileset2Nr",
        QString::number(TilesetNumbers::NumberOf(S.Tables.TilesetTable, f.SecondaryTileset)));
    set("Txt_RandBreite", QString::number(f.BorderWidth));
    set("Txt_RandHoehe", QString::number(f.BorderHeight));
    // The border size is editable for FRLG only; elsewhere BorderTextEdited() works with a width
    // of 2. The labels are hidden together with their fields.
    const bool frlg = family == GameFamily::FRLG;
    for (const char* name : {"Txt_RandBreite", "Txt_RandHoehe", "Lbl_RandBreite", "Lbl_RandHoehe"})
        findChild<QWidget*>(name)->setVisible(frlg);
}

// Takes one typed pointer into the edited header and rewrites the raw bytes to match. The typed
// field itself is left alone, so the cursor does not jump.
void ProfiHeaderView::HeaderOffsetEdited(int kind, const QString& text) {
    if (S.FillingControls)
        return;
    S.FillingControls = true;
    LoadedMap& m = S.LoadedMap;
    try {
        m.EditedHeader.Pointer(kind) = OffsetOf(text);
    } catch (...) {
        // The flag has to be cleared before the error leaves, or all later edits would be ignored.
        // EditedHeader is still unchanged at this point.
        S.FillingControls = false;
        throw;
    }
    if (m.EditedHeader.Pointer(kind) != m.StoredHeader.Pointer(kind))
        S.HeaderChanged = true;
    // Recorded once EditedHeader holds the new pointer. Each pointer has a key of its own,
    // separate from the BytesKey used for edits of the raw text.
    S.History.Edited(EditArea::Header, StepNames::EditHeader(S), HeaderUndo::PointerKey(kind));
    FillHeaderBytes();
    // Flag and button are set together, because Fill() later restores the button from the flag.
    m.HeaderSaveEnabled = true;
    Cmd_MapEinstellungen_Speichern->setEnabled(true);
    S.FillingControls = false;
}

// Replaces the whole edited header with the typed bytes.
void ProfiHeaderView::HeaderBytesEdited(const QString& text) {
    if (S.FillingControls)
        return;
    S.FillingControls = true;
    // Parsing goes into a local buffer, so text that fails to convert leaves EditedHeader as it
    // was.
    uint8_t raw[MapHeader::Size] = {};
    try {
        StringToRecord(S.Msg, text, raw, MapHeader::Size);
    } catch (...) {
        S.FillingControls = false;
        throw;
    }
    LoadedMap& m = S.LoadedMap;
    m.EditedHeader = MapHeader::FromBytes(QByteArray(reinterpret_cast<const char*>(raw), MapHeader::Size));
    for (int kind = 0; kind < 4; ++kind)
        HeaderOffsets[kind]->setText(Dollar(m.StoredHeader.Pointer(kind)));
    S.HeaderChanged = true;
    S.History.Edited(EditArea::Header, StepNames::EditHeader(S), HeaderUndo::BytesKey);
    m.HeaderSaveEnabled = true;
    Cmd_MapEinstellungen_Speichern->setEnabled(true);
    S.FillingControls = false;
}

// Handles all single footer fields. A tileset can be given by offset or by number: a typed number
// is turned into an offset and handled as if the offset had been typed, so only one path changes
// the record.
void ProfiHeaderView::FooterFieldEdited(QLineEdit* field) {
    const QString text = field->text();
    // Blank text is the moment between clearing a field and typing the new value. It is skipped,
    // so the record keeps its old value and no conversion error appears.
    if (S.FillingControls || text.trimmed().isEmpty())
        return;
    MapFooter& f = S.LoadedMap.EditedFooter;
    const QString name = field->objectName();
    if (name == "Txt_Tileset1Nr" || name == "Txt_Tileset2Nr") {
        const RomOffset offset = TilesetNumbers::OffsetOf(S.Tables.TilesetTable, S.Rom.Family, Decimal(text));
        QLineEdit* partner =
            findChild<QLineEdit*>(name == "Txt_Tileset1Nr" ? "Txt_Tileset1" : "Txt_Tileset2");
        partner->setText(Dollar(offset));
        // Called by hand because setText() does not emit textEdited. FillingControls must still be
        // unset here, or this call would return without changing the record. The call also writes
        // the number back into the field being typed in.
        FooterFieldEdited(partner);
        return;
    }
    S.FillingControls = true;
    try {
        if (name == "Txt_Breite")
            f.Width = uint32_t(Decimal(text));
        else if (name == "Txt_Hohe")
            f.Height = uint32_t(Decimal(text));
        else if (name == "Txt_RandPos")
            f.Border = OffsetOf(text);
        else if (name == "Txt_MapPos")
            f.MapData = OffsetOf(text);
        else if (name == "Txt_Tileset1")
            f.PrimaryTileset = OffsetOf(text);
        else if (name == "Txt_Tileset2")
            f.SecondaryTileset = OffsetOf(text);
        else if (name == "Txt_RandBreite")
            f.BorderWidth = uint8_t(Decimal(text));
        else if (name == "Txt_RandHoehe")
            f.BorderHeight = uint8_t(Decimal(text));
    } catch (...) {
        S.FillingControls = false;
        throw;
    }
    // Keeps the number beside a typed offset in step. An offset before the tileset table shows as
    // -1.
    if (name == "Txt_Tileset1" || name == "Txt_Tileset2")
        findChild<QLineEdit*>(name == "Txt_Tileset1" ? "Txt_Tileset1Nr" : "Txt_Tileset2Nr")
            ->setText(QString::number(TilesetNumbers::NumberOf(
                S.Tables.TilesetTable, name == "Txt_Tileset1" ? f.PrimaryTileset : f.SecondaryTileset)));
    const QByteArray bytes = f.ToBytes(S.Rom.Family);
    findChild<QLineEdit*>("Fld_Footer")
        ->setText(
            RecordToString(S.Msg, reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size())));
    S.LoadedMap.FooterSaveEnabled = true;
    Cmd_MapDaten_Speichern->setEnabled(true);
    S.FillingControls = false;
}

void ProfiHeaderView::FooterBytesEdited(const QString& text) {
    if (S.FillingControls)
        return;
    S.FillingControls = true;
    // The footer's size differs by game family, so the buffer is sized at run time, unlike the
    // header's.
    const int size = MapFooter::SizeFor(S.Rom.Family);
    QByteArray raw(size, '\0');
    try {
        StringToRecord(S.Msg, text, reinterpret_cast<uint8_t*>(raw.data()), size);
    } catch (...) {
        S.FillingControls = false;
        throw;
    }
    S.LoadedMap.EditedFooter = MapFooter::FromBytes(raw, S.Rom.Family);
    S.LoadedMap.FooterSaveEnabled = true;
    Cmd_MapDaten_Speichern->setEnabled(true);
    S.FillingControls = false;
}

// Changes the session's copy of one tileset header; primary chooses which. No other field is
// rewritten, so FillingControls is only checked, not set. A conversion error leaves before the
// copy is touched.
void ProfiHeaderView::TilesetBytesEdited(bool primary, const QString& text) {
    if (S.FillingControls)
        return;
    uint8_t raw[TilesetHeader::Size] = {};
    StringToRecord(S.Msg, text, raw, TilesetHeader::Size);
    TilesetPair& t = S.Gfx.Tilesets;
    (primary ? t.PrimaryHeaderCopy : t.SecondaryHeaderCopy) = TilesetHeader::FromBytes(raw);
    S.LoadedMap.TilesetSaveEnabled = true;
    Cmd_TilesetDaten_Speichern->setEnabled(true);
}

void ProfiHeaderView::BorderTextEdited(const QString& typed) {
    // The border bytes in memory order, two hex digits each; an empty text
    // is the plain 2 x 2 border of block 1.
    const LoadedMap& m = S.LoadedMap;
    // Two bytes make a cell. The clamp keeps the loop inside BorderCells whatever size the map
    // reports, and no cells means nothing is changed.
    const int cells = std::clamp(m.BorderBytes / 2, 0, LoadedMap::MaxBorderCells);
    QString text = typed.trimmed().isEmpty() ? QString("0100010001000100") : typed.trimmed();
    // Pads with zeros or cuts to four digits per cell. With 4 cells, a typed "0200" becomes
    // "0200000000000000": the first cell gets 2 and the others 0.
    text = text.leftJustified(cells * 4, '0', true);
    // The lower bound of 1 matters because the width is a divisor below; a footer can hold a
    // border width of 0 while it is being edited.
    const int width = S.Rom.Family == GameFamily::FRLG ? std::max<int>(1, m.EditedFooter.BorderWidth) : 2;
    for (int i = 0; i < cells; ++i) {
        // The low byte comes first: "0102" gives 0x01 | 0x02 << 8 = 0x0201.
        const int value = HexToInt(text.mid(4 * i, 2)) | (HexToInt(text.mid(4 * i + 2, 2)) << 8);
        // Only cells that differ are set, so a keystroke does not produce an edit for every cell.
        // With width 2, cell 3 is column 1, row 1.
        if (m.BorderCells[size_t(i)] != value)
            MapEdits::SetBorderCell(S, i % width, i / width, uint16_t(value));
    }
}

void ProfiHeaderView::SaveHeaderClick() {
    // The other pending changes are asked about first; Cancel keeps this one.
    const bool pending = S.HeaderChanged;
    // Cleared during the prompt, so that the header being saved is not itself counted among the
    // pending changes; restored if the user cancels.
    S.HeaderChanged = false;
    if (!SavePrompts::AskSaveMap(S, window(), false)) {
        S.HeaderChanged = pending;
        return;
    }
    Maps::SaveHeader(S, true, false);
}

void ProfiHeaderView::SaveFooterClick() {
    Maps::SaveFooter(S, true, false);
}

void ProfiHeaderView::SaveTilesetsClick() {
    // Flag and button go off together before the write, since Fill() would otherwise enable the
    // button again from the flag.
    S.LoadedMap.TilesetSaveEnabled = false;
    Cmd_TilesetDaten_Speichern->setEnabled(false);
    WriteTilesetHeaders(S);
}
