/*
 * Turns typed numbers into table moves and new banks. Each command asks for its numbers first and
 * hands them to TableRelocation in 64 bits with target -1, which makes the move ask for a place.
 * After a successful move the map list is rebuilt, the open map reselected and the status line
 * written from the session's fresh values. Cancelled or refused input ends a command before
 * TableRelocation changes anything.
 */
#include "repoint/TableMoveCommands.h"

#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "rom/Conversions.h"

namespace TableMoveCommands {

using TableRelocation::Table;

namespace {
const QString DefaultReserve = "10";

// Asks one number; nothing when the box was cancelled or the text is no
// whole number (the user has been told).
std::optional<int64_t> AskNumber(Session& s, const QString& caption, const QString& prompt,
                                 const QString& preset, QObject* owner) {
    // Holds the preset going in and the user's answer coming out.
    QString value = preset;
    if (!s.Ask.InputText(caption, prompt, value, owner))
        return std::nullopt;
    const std::optional<int64_t> n = ParseWholeNumber(value);
    if (!n)
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"), owner);
    // Empty after the error too, so callers just stop and show no second message.
    return n;
}

std::optional<int64_t> AskMapReserve(Session& s, QObject* owner) {
    return AskNumber(
        s, s.Texts("Allgemein", "54", "Neue Maps"),
        s.Texts("Allgemein", "55",
                "Bitte geben Sie die Anzahl neuer Maps ein, für welche Sie Platz lassen wollen."),
        DefaultReserve, owner);
}

// After a move the list is built again: it measures the tables anew and
// shows the reserves as the next load will.
bool Moved(Session& s, Table table, int bank) {
    // The rebuild comes before MovedText, which reads the offset and reserve from the session and
    // so reports what was measured.
    MapListBuilder::BuildMapList(s);
    Maps::ReselectOpenMap(s);
    MapHooks::Call(s.MapUi.SetStatus, 0, MovedText(s, table, bank));
    return true;
}

bool MoveWithReserve(Session& s, Table table, const QString& caption, const QString& prompt, QObject* owner) {
    const int bank = 0; // the bank table, footer and wild tables are one each
    const std::optional<int64_t> reserve = AskNumber(s, caption, prompt, DefaultReserve, owner);
    // The reserve stays 64 bits wide so that the move's range check sees the number as typed.
    if (!reserve || !TableRelocation::MoveTable(s, table, bank, -1, *reserve, owner))
        return false;
    return Moved(s, table, bank);
}
} // namespace

// Spaces around the number are dropped: " 12 " gives 12, while "", "-1", "1.5", "0x10" and numbers
// too large for 64 bits give nothing.
std::optional<int64_t> ParseWholeNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok, 10);
    if (!ok || n < 0)
        return std::nullopt;
    return int64_t(n);
}

QString MovedText(Session& s, Table table, int bank) {
    const QString Section = "HeaderVerschieben";
    QString name;
    switch (table) {
    case Table::Banks:
        name = s.Texts(Section, "13700", "MapBankHeader");
        break;
    case Table::MapList:
        name = s.Texts(Section, "13710", "MapBank") + " " + QString::number(bank);
        break;
    case Table::Footers:
        name = s.Texts(Section, "13720", "Anbindungsliste");
        break;
    case Table::Wild:
        name = s.Texts(Section, "13730", "WildePokemonHeader");
        break;
    }
    // Name and offset fill %1 and %2 in one pass, so a percent sign inside the name is not taken
    // for a marker; the reserve then fills %3.
    return s.Texts(Section, "13768", "%1 liegt jetzt bei $%2, mit %3 reservierten Einträgen.")
        .arg(name, Hex6(TableRelocation::TableOffset(s, table, bank)))
        .arg(TableRelocation::TableReserve(s, table, bank));
}

bool MoveBankTableCommand(Session& s, QObject* owner) {
    return MoveWithReserve(
        s, Table::Banks, s.Texts("Allgemein", "50", "Neue MapBänke"),
        s.Texts("Allgemein", "51",
                "Bitte geben Sie die Anzahl neuer MapBänke ein, für welche Sie Platz lassen wollen."),
        owner);
}

bool MoveMapListCommand(Session& s, QObject* owner) {
    const MapRef open = MapRef::Parse(s.CurrentMapRef);
    // Suggests the open map's bank, or 0 when no map header is loaded or the reference does not
    // parse.
    const QString preset = s.LoadedMap.HeaderOffset != 0 && open.Valid ? QString::number(open.Bank) : "0";
    const std::optional<int64_t> bank = AskNumber(
        s, s.Texts("Allgemein", "52", "BankNummer"),
        s.Texts("Allgemein", "53", "Bitte geben Sie die Bank Nummer ein, welche verschoben werden soll."),
        preset, owner);
    // The range check must precede the narrowing to int: 4294967296 would otherwise become 0 and
    // move bank 0.
    if (!bank || !TableRelocation::CheckBank(s, *bank, owner))
        return false;
    const int b = int(*bank);
    const std::optional<int64_t> reserve = AskMapReserve(s, owner);
    if (!reserve || !TableRelocation::MoveMapList(s, b, -1, *reserve, owner))
        return false;
    return Moved(s, Table::MapList, b);
}

bool MoveFooterTableCommand(Session& s, QObject* owner) {
    return MoveWithReserve(
        s, Table::Footers, s.Texts("Allgemein", "56", "Neue AnbindungsListe"),
        s.Texts("Allgemein", "57",
                "Bitte geben Sie die Anzahl neuer AnbindungsListen Einträge ein, für welche Sie "
                "Platz lassen wollen."),
        owner);
}

bool MoveWildTableCommand(Session& s, QObject* owner) {
    return MoveWithReserve(
        s, Table::Wild, s.Texts("Allgemein", "58", "Neuer WildePokemonHeader"),
        s.Texts("Allgemein", "59",
                "Bitte geben Sie die Anzahl neuer WildePokemon Einträge ein, für welche Sie Platz "
                "lassen wollen."),
        owner);
}

bool CreateBankCommand(Session& s, QObject* owner) {
    const std::optional<int64_t> reserve = AskMapReserve(s, owner);
    if (!reserve)
        return false;
    // Cleared so that a size above 0 afterwards can only come from this call, not from an earlier
    // move.
    s.LastPlacedSize = 0;
    // Read before CreateBank raises the count: with banks 0 to 42 the count is 43, which is the
    // new bank's number.
    const int bank = s.BankCount;
    const bool made = TableRelocation::CreateBank(s, -1, *reserve, owner);
    // A bank table moved for the bank counts too, even when the bank's own
    // place was then cancelled.
    if (s.LastPlacedSize > 0) {
        MapListBuilder::BuildMapList(s);
        Maps::ReselectOpenMap(s);
    }
    if (made) {
        // The reserved entry the button stood for is a bank now.
        MapHooks::Call(s.MapUi.ShowSlot, MapSlotState::Missing);
        // The reserve is read from the session because CreateBank raises a typed 0 to 1.
        MapHooks::Call(
            s.MapUi.SetStatus, 0,
            s.Texts("HeaderVerschieben", "13769", "MapBank %1 wurde angelegt, mit %2 reservierten Maps.")
                .arg(bank)
                .arg(s.ReservedMapSlots[size_t(bank)]));
    }
    return made;
}

} // namespace TableMoveCommands
