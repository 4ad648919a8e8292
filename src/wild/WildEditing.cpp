#include "wild/WildEditing.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "maps/MapRef.h"
#include "repoint/FreeSpace.h"
#include "repoint/TypedNumber.h"
#include "undo/StepNames.h"
#include "rom/RomTransaction.h"

namespace WildEditing {

namespace {
const QString Section = "WildePokemon";
constexpr int MinLevel = 1;
constexpr int MaxLevel = 100; // the experience tables end there
constexpr int MaxRate = 255;  // the game reads one byte

// Secondary tilesets of Emerald's Battle Pike and Battle Pyramid.
constexpr int BattlePikeTileset = 63;
constexpr int BattlePyramidTileset = 65;

// The slot count is tested before Chosen serves as an index: Chosen can be -1, which size_t would
// turn into a huge number.
EncounterCategory* Shown(Session& s) {
    WildState& w = s.Wild;
    if (w.ShownSlotCount() == 0)
        return nullptr;
    return &w.Categories[size_t(w.Chosen)];
}

void NotANumber(Session& s, const QString& text, QObject* owner) {
    s.Msg.ShowError("'" + text + "' " + s.Texts("UmpointenForm", "13", "ist keine gültige Zahl."), owner);
}

// An edit of the shown category for the history: typing into one field is
// one step (field -1: never merged, a choice from a list).
void Recorded(Session& s, int field) {
    // The key combines category and field: category 1 with field 0x107 gives 0x60001107. Fields
    // stay below 0x1000, so two categories never share a key and their edits never merge.
    s.History.Edited(EditArea::WildPokemon, StepNames::EditWildPokemon(s),
                     field < 0 ? -1 : 0x60000000 + s.Wild.Chosen * 0x1000 + field);
}
} // namespace

bool RemembersLastChoice(Session& s) {
    return s.Profile.ReadProfileBool("LetzteAuswahl", ProfileSectionKind::Settings, true);
}

// LastChosen alone survives, so that a later Load can return to that category. It is taken from
// Chosen first, because the fresh WildState overwrites both.
void Reset(Session& s) {
    WildState& w = s.Wild;
    if (w.Chosen >= 0)
        w.LastChosen = w.Chosen;
    const int last = w.LastChosen;
    w = WildState{};
    w.LastChosen = last;
    s.WildPokemonChanged = false;
}

void Load(Session& s) {
    const MapRef ref = MapRef::Parse(s.CurrentMapRef);
    const bool inRom = s.LoadedMap.HeaderOffset != 0 && ref.Valid;
    const std::vector<WildTableEntry> mine =
        inRom ? WildTable::EntriesOf(s, ref.Bank, ref.Map) : std::vector<WildTableEntry>{};
    WildState& w = s.Wild;
    // Must be read before Reset replaces the state. Reset also clears the change flag, so loading
    // drops unsaved edits without asking.
    const int chosenBefore = w.Chosen;
    Reset(s);
    if (mine.empty())
        return;
    // Several table entries may name the same map; the first one is edited and SetCount tells how
    // many there are.
    w.Index = mine.front().Index;
    w.Header = mine.front().Header;
    w.SetCount = int(mine.size());
    for (int k = 0; k < WildCategory::Count; ++k)
        w.Categories[size_t(k)] = WildTable::ReadCategory(s.Rom, w.Header, k);
    // If chosenBefore is 2, category 2 is shown again; if it is -1 and LastChosen is 3, category 3
    // is; if both are negative, it is grass.
    int choice = WildCategory::Grass;
    if (RemembersLastChoice(s))
        choice = chosenBefore >= 0 ? chosenBefore : (w.LastChosen >= 0 ? w.LastChosen : WildCategory::Grass);
    w.Chosen = choice;
    w.LastChosen = choice;
}

void ShowFirstPresentCategory(Session& s) {
    WildState& w = s.Wild;
    if (w.Index < 0 || (w.Shown() && w.Shown()->Present))
        return;
    for (int k = 0; k < WildCategory::Count; ++k)
        if (w.Categories[size_t(k)].Present) {
            w.Chosen = w.LastChosen = k;
            return;
        }
}

// A category of -1 means that none is shown. When false is returned, Chosen is still the old one.
bool ChooseCategory(Session& s, int category, QObject* owner) {
    WildState& w = s.Wild;
    if (category < -1 || category >= WildCategory::Count)
        return false;
    if (category != w.Chosen && !SavePrompts::AskSaveWildPokemon(s, owner, false))
        return false;
    // "No" dropped the edits: what is shown comes from the ROM again.
    if (!s.WildPokemonChanged && w.Index >= 0)
        for (int k = 0; k < WildCategory::Count; ++k)
            w.Categories[size_t(k)] = WildTable::ReadCategory(s.Rom, w.Header, k);
    // A map without an entry has nothing to show, so every choice ends as -1 there.
    w.Chosen = w.Index >= 0 ? category : -1;
    if (w.Chosen >= 0)
        w.LastChosen = w.Chosen;
    return true;
}

Edit SetLevel(Session& s, int slot, bool maximum, const QString& text, QObject* owner) {
    EncounterCategory* c = Shown(s);
    const QString t = text.trimmed();
    // An empty field or a lone "$" counts as a number not yet typed and brings no error message.
    if (!c || slot < 0 || slot >= c->SlotCount || t.isEmpty() || t == "$")
        return Edit::Ignored;
    const std::optional<int32_t> value = ParseTypedNumber(t);
    if (!value) {
        NotANumber(s, text, owner);
        return Edit::Refused;
    }
    if (*value < MinLevel || *value > MaxLevel) {
        s.Msg.ShowError(s.Texts(Section, "31", "Die Level müssen zwischen 1 und 100 liegen."), owner);
        return Edit::Refused;
    }
    EncounterSlot& e = c->Slots[size_t(slot)];
    (maximum ? e.MaxLevel : e.MinLevel) = uint8_t(*value);
    s.WildPokemonChanged = true;
    // The history compares the state now with the last known one, so the slot must already hold
    // the new value. Slot 3 gives field 0x106 for its minimum and 0x107 for its maximum.
    Recorded(s, 0x100 + slot * 2 + (maximum ? 1 : 0));
    if (e.MinLevel > e.MaxLevel)
        s.Msg.ShowInfo(
            s.Texts(Section, "32",
                    "Das minimale Level ist größer als das maximale. Das Spiel vertauscht die beiden."),
            owner);
    return Edit::Taken;
}

Edit SetRate(Session& s, const QString& text, QObject* owner) {
    EncounterCategory* c = Shown(s);
    const QString t = text.trimmed();
    if (!c || t.isEmpty() || t == "$")
        return Edit::Ignored;
    const std::optional<int32_t> value = ParseTypedNumber(t);
    if (!value) {
        NotANumber(s, text, owner);
        return Edit::Refused;
    }
    if (*value < 0 || *value > MaxRate) {
        s.Msg.ShowError(s.Texts(Section, "33", "Der Häufigkeits Index muss zwischen 0 und 255 liegen."),
                        owner);
        return Edit::Refused;
    }
    // Replaces the low byte only: a word of 0x00000114 with a rate of 25 becomes 0x00000119.
    c->RateWord = (c->RateWord & 0xFFFFFF00u) | uint32_t(*value);
    s.WildPokemonChanged = true;
    Recorded(s, 0x200);
    return Edit::Taken;
}

// Species 0 is accepted and leaves the slot empty. The upper bound is what the 16-bit field can
// hold; a larger number would be cut off.
Edit SetSpecies(Session& s, int slot, int species) {
    EncounterCategory* c = Shown(s);
    if (!c || slot < 0 || slot >= c->SlotCount || species < 0 || species > 0xFFFF)
        return Edit::Ignored;
    c->Slots[size_t(slot)].Species = uint16_t(species);
    s.WildPokemonChanged = true;
    Recorded(s, -1);
    return Edit::Taken;
}

void Save(Session& s) {
    RomTransaction action(s.Rom);
    const WildState& w = s.Wild;
    if (w.Index >= 0)
        for (const EncounterCategory& c : w.Categories) {
            // Data that a damaged pointer puts where nothing may be written
            // was shown, but is not written back.
            if (!c.Present || !c.Readable || !BlockFitsInRom(s.Rom, c.Info, WildCategory::InfoSize) ||
                !BlockFitsInRom(s.Rom, c.SlotList, c.SlotCount * 4))
                continue;
            s.Rom.WriteByte(c.Info, c.Rate());
            s.Rom.WriteBytes(c.SlotList, WildTable::SlotBytes(c));
        }
    s.WildPokemonChanged = false;
}

// Looks through every readable category, not just the shown one, and gives one message however
// many slots are empty.
void WarnAboutEmptySlots(Session& s, QObject* owner) {
    bool empty = false;
    for (const EncounterCategory& c : s.Wild.Categories)
        if (c.Present && c.Readable)
            for (int i = 0; i < c.SlotCount; ++i)
                empty = empty || c.Slots[size_t(i)].Species == 0;
    if (empty)
        s.Msg.ShowInfo(s.Texts(Section, "34",
                               "Einige Plätze haben noch kein Pokemon. Angel und Süßduft starten dort Kämpfe "
                               "ohne Pokemon."),
                       owner);
}

// The division rounds down: 25 gives 9, 255 gives 100, and 1 or 2 give 0.
int RatePercent(int rate) {
    return rate * 100 / 255;
}

// The tileset numbers are Emerald's, so the same numbers in another game must not count.
bool UsesFacilityTables(Session& s) {
    const int secondary = s.LoadedMap.SecondaryTilesetNumber;
    return s.Rom.Family == GameFamily::E &&
           (secondary == BattlePikeTileset || secondary == BattlePyramidTileset);
}

} // namespace WildEditing
