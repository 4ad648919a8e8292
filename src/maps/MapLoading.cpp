#include "maps/MapLoading.h"

#include "app/Session.h"
#include "maps/MapLayout.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "maps/MapTables.h"
#include "maps/TilesetNumbers.h"
#include "rom/RomTransaction.h"

namespace Maps {

namespace {
// Back to "nothing open": a slot without a header, or a layout without a
// map, must not look like the map opened before.
void ResetOpenMap(Session& s, const QString& title) {
    LoadedMap& m = s.LoadedMap;
    MapHooks::Call(s.MapUi.SetCaption, "Tolbrek - " + title);
    m.ResetLayout();
    m.EventsOffset = 0;
    m.HeaderOffset = 0;
    m.LayoutNumber = 0;
    m.StoredHeader = m.EditedHeader = MapHeader{};
    m.HeaderRead.clear();
    m.MapScripts = MapScriptList{};
    s.FillingControls = true;
}

// The layout part of a load: the footer at StoredHeader.Footer, its border
// and the two tilesets.
void LoadLayoutRecord(Session& s) {
    LoadedMap& m = s.LoadedMap;
    m.FooterSize = MapFooter::SizeFor(s.Rom.Family);
    if (!LoadFooter(s))
        return;
    m.PrimaryTilesetNumber = TilesetNumbers::NumberOf(s.Tables.TilesetTable, m.EditedFooter.PrimaryTileset);
    m.SecondaryTilesetNumber =
        TilesetNumbers::NumberOf(s.Tables.TilesetTable, m.EditedFooter.SecondaryTileset);
    MapHooks::Call(s.MapUi.LoadTilesets, m.EditedFooter.PrimaryTileset, m.EditedFooter.SecondaryTileset);
    m.TilesetSaveEnabled = false;
    s.FillingControls = false;
}
} // namespace

bool LoadMap(Session& s) {
    LoadedMap& m = s.LoadedMap;
    ResetOpenMap(s, s.CurrentMapTitle);

    const MapRef ref = MapRef::Parse(s.CurrentMapRef);
    m.BankNumber = ref.Valid ? ref.Bank : 255;
    m.MapNumber = ref.Valid ? ref.Map : 255;
    if (!ref.Valid) {
        s.Msg.ShowError(s.Texts("Allgemein", "80", "Offset der Map \"") + s.CurrentMapRef +
                        s.Texts("Allgemein", "81", "\" ist für das Spiel \"") + s.Rom.Title +
                        s.Texts("Allgemein", "82", "\" nicht definiert!"));
        MapHooks::Call(s.MapUi.SetHeaderViewsVisible, false);
        return true;
    }
    // A reference from a hand-made list may name a slot the ROM does not
    // have; reading there would take other data for a header.
    if (s.MapTablesMeasured && !SlotExists(s, ref.Bank, ref.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"));
        MapHooks::Call(s.MapUi.SetHeaderViewsVisible, false);
        return false;
    }

    TRom& rom = s.Rom;
    const RomOffset list = rom.ReadPointer(s.Tables.MapBankTable + 4 * ref.Bank);
    if (list == 0) // not a pointer: ReadPointer has said so
        return true;
    const RomOffset slot = list + 4 * ref.Map;
    const uint32_t raw = rom.ReadLong(slot);
    if (raw == 0x77777777u || raw == 0xFFFFFFFFu) {
        MapHooks::Call(s.MapUi.SetHeaderViewsVisible, false);
        return true;
    }
    m.HeaderOffset = rom.ReadPointer(slot);
    if (m.HeaderOffset == 0)
        return true;
    ReadHeader(s);
    MapHooks::Call(s.MapUi.LoadMapScripts);
    LoadLayoutRecord(s);
    return true;
}

void LoadLayout(Session& s, int number, RomOffset footer, const QString& title) {
    LoadedMap& m = s.LoadedMap;
    ResetOpenMap(s, title);
    m.BankNumber = m.MapNumber = 255;
    m.LayoutNumber = number;
    m.StoredHeader.Footer = footer;
    m.StoredHeader.FooterIndex = uint16_t(number);
    m.EditedHeader = m.StoredHeader;
    LoadLayoutRecord(s);
}

void ReadHeader(Session& s) {
    LoadedMap& m = s.LoadedMap;
    m.HeaderSaveEnabled = false;
    m.HeaderRead = s.Rom.ReadBytes(m.HeaderOffset, MapHeader::Size);
    m.StoredHeader = MapHeader::FromBytes(m.HeaderRead);
    m.EditedHeader = m.StoredHeader;
    m.EventsOffset = m.StoredHeader.Events;
}

void SetLayoutPointer(Session& s, RomOffset footer) {
    LoadedMap& m = s.LoadedMap;
    if (m.HeaderOffset != 0) {
        SetHeaderPointer(s, 0, footer);
        return;
    }
    if (m.LayoutNumber == 0)
        return;
    WriteFooterTableEntry(s, m.LayoutNumber, footer);
    m.StoredHeader.Footer = m.EditedHeader.Footer = footer;
}

void WriteFooterTableEntry(Session& s, int footerIndex, RomOffset footer) {
    const RomOffset table = MapTables::FooterTableStart(s);
    // Indexes count from 1: index 5 is written at table + 16, and index 0 has no entry.
    if (footerIndex < 1 || table == 0 || footerIndex > s.FooterCount)
        return;
    s.Rom.WritePointer(table + 4 * (footerIndex - 1), footer);
}

void SaveHeader(Session& s, bool reopen, bool keepView) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    if (m.HeaderOffset == 0)
        return;
    const MapHeader read = MapHeader::FromBytes(m.HeaderRead);
    const QByteArray bytes = HeaderBytesForWrite(m.EditedHeader, read, m.HeaderRead);
    s.Rom.WriteBytes(m.HeaderOffset, bytes);
    m.HeaderRead = bytes;
    m.HeaderSaveEnabled = false;
    s.HeaderChanged = false;
    // The table entry follows the header's layout when either changed; a
    // header saved as it was read leaves the table as it was too.
    const bool layoutChanged =
        m.EditedHeader.Footer != read.Footer || m.EditedHeader.FooterIndex != read.FooterIndex;
    if (m.EditedHeader.FooterIndex >= 1 && layoutChanged)
        WriteFooterTableEntry(s, m.EditedHeader.FooterIndex, m.EditedHeader.Footer);
    // The list and the title name the map by its header's name number.
    if (m.EditedHeader.NameNumber != read.NameNumber) {
        MapListBuilder::BuildMapList(s);
        RetitleOpenMap(s);
    }
    if (reopen) {
        OpenMap1Click(s, OpenSender::MapList);
    } else if (!keepView) {
        m.StoredHeader = m.EditedHeader;
        MapHooks::Call(s.MapUi.ShowHeaderPage);
    }
}

void SetHeaderPointer(Session& s, int kind, RomOffset offset) {
    RomTransaction action(s.Rom);
    LoadedMap& m = s.LoadedMap;
    if (kind < 0 || kind > 3 || m.HeaderOffset == 0)
        return;
    const RomOffset field = m.HeaderOffset + 4 * kind;
    const uint32_t value = offset != 0 ? ToRomPointer(offset) : 0u;
    s.Rom.WriteLong(field, value);
    m.StoredHeader.Pointer(kind) = offset;
    m.EditedHeader.Pointer(kind) = offset;
    if (m.HeaderRead.size() >= MapHeader::Size)
        for (int i = 0; i < 4; ++i)
            m.HeaderRead[4 * kind + i] = char(value >> (8 * i));
    if (kind == 0)
        WriteFooterTableEntry(s, m.EditedHeader.FooterIndex, offset);
    if (kind == 1)
        m.EventsOffset = offset;
}

} // namespace Maps
