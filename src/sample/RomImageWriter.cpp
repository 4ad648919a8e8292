#include "sample/RomImageWriter.h"

#include "sample/MapCanvas.h"
#include "sample/PlayTestProgram.h"

#include <stdexcept>

namespace {

constexpr RomOffset CodeStart = 0x1000;
constexpr uint32_t ReservedEntry = 0x77777777u;
constexpr uint32_t TableEndMarker = 0xF7F7F7F7u;
// In the order of the kinds array in WriteWildData: grass, water, trees, fishing. The image holds
// exactly this many slots, whatever the plan gives.
constexpr int WildSlotCounts[4] = {12, 5, 5, 10};

// FRLG footers have four bytes more: border width, border height and a zero halfword. For the
// others the border is fixed at 2 by 2 and isn't stored.
int FooterSize(GameFamily f) {
    return f == GameFamily::FRLG ? 28 : 24;
}

// Header bytes 0x18-0x1A of a map that shows its name on entering.
int DefaultHeaderByte(GameFamily f, int offset) {
    switch (f) {
    case GameFamily::RS:
        return offset == 0x1A ? 0x01 : 0x00;
    case GameFamily::E:
        return offset == 0x1A ? 0x0D : 0x00; // bike, running, show name
    case GameFamily::FRLG:
        return offset == 0x18 ? 0x01 : offset == 0x19 ? 0x06 : 0x00; // bike; running, show name; floor 0
    }
    return 0;
}

} // namespace

// B is a reference, so the builder must outlive the writer.
RomImageWriter::RomImageWriter(const RomBuilder& builder)
    : B(builder), Family(builder.FamilyValue), Image(builder.ImageSize, builder.FreeByte),
      Code(builder.FamilyValue, CodeStart) {}

BuiltRom RomImageWriter::Build() {
    Out.Family = Family;
    Out.FreeSpaceByte = B.FreeByte;
    Out.CodeStart = Code.Start();
    Out.CodeEnd = Code.End();
    WriteCartridgeHeader();

    Image.Cursor = (Code.End() + 0xFF) / 0x100 * 0x100;
    WriteTilesets();
    WriteNamesAndItems();
    WriteSprites();
    WriteScriptCommands();
    WriteScriptPieces();
    WriteMapNames();
    WriteMaps();
    WriteWildTable();
    WriteFlyTable();
    WriteRegionMap();
    WriteMasterTables();
    Out.FreeSpaceStart = Image.Cursor;

    Targets.MapBankTable = Out.MapBankTable;
    Targets.FooterTable = Out.FooterTable;
    Targets.WildTable = Out.WildTable;
    Targets.SpeciesNames = Out.SpeciesNames;
    Targets.ItemTable = Out.ItemTable;
    Code.Write(Image, Targets, Out.Planted);
    for (const PlantedEntry& p : Out.Planted) {
        if (p.Section == "MapBankHeader")
            Out.MapBankTablePlace = p.Place;
        else if (p.Section == "AnbindungsListe")
            Out.FooterTablePlace = p.Place;
        else if (p.Section.startsWith("WildePokemon"))
            Out.WildTablePlace = p.Place;
        else if (p.Section == "FlugPosHeader")
            Out.FlyTablePlace = p.Place;
        else if (p.Section == "GeheimBasisZuordnung")
            Out.SecretBaseCode = p.Place;
    }
    // The test game reads the map tables through the pointer the editor keeps current.
    const PlayTestProgram game(Out.MapBankTablePlace);
    if (PlayTestProgram::Start + game.Code().size() > Code.Start())
        throw std::length_error("the test game does not fit in front of the code area");
    Image.Put(PlayTestProgram::Start, game.Code());
    Out.Image = std::move(Image.Bytes);
    return std::move(Out);
}

// ---- maps -------------------------------------------------------------------

void RomImageWriter::WriteMaps() {
    for (size_t b = 0; b < B.Banks.size(); ++b)
        for (size_t m = 0; m < B.Banks[b].Maps.size(); ++m) {
            BuiltMap built;
            built.Bank = static_cast<int>(b);
            built.Map = static_cast<int>(m);
            WriteMap(B.Banks[b].Maps[m], built);
            Out.Maps.push_back(built);
        }
    for (const RomBuilder::ExtraLayout& extra : B.ExtraLayouts) {
        if (extra.Empty)
            Out.Layouts.push_back({static_cast<int>(Out.Layouts.size()) + 1, 0, 0, 0});
        else
            WriteLayout(extra.Plan);
    }
    // Maps that share another layout take its footer.
    for (BuiltMap& map : Out.Maps) {
        const MapPlan& plan = B.Banks[static_cast<size_t>(map.Bank)].Maps[static_cast<size_t>(map.Map)];
        if (plan.FooterIndex < 0)
            continue;
        if (plan.FooterIndex < 1 || plan.FooterIndex > static_cast<int>(Out.Layouts.size()) ||
            Out.Layout(plan.FooterIndex).Footer == 0)
            throw std::invalid_argument("a map shares a footer number that no layout has");
        const BuiltLayout& shared = Out.Layout(plan.FooterIndex);
        map.FooterIndex = plan.FooterIndex;
        map.Footer = shared.Footer;
        map.Border = shared.Border;
        map.Cells = shared.Cells;
    }
    Out.FooterCount = static_cast<int>(Out.Layouts.size());
}

const BuiltLayout& RomImageWriter::WriteLayout(const MapPlan& plan) {
    BuiltLayout out;
    const int w = std::max(plan.Width, 1), h = std::max(plan.Height, 1);
    const bool frlg = Family == GameFamily::FRLG;
    const int bw = frlg ? plan.BorderWidth : 2, bh = frlg ? plan.BorderHeight : 2;
    out.Border = Image.Alloc(bw * bh * 2);
    for (int i = 0; i < bw * bh; ++i)
        Image.U16(out.Border + i * 2,
                  i < static_cast<int>(plan.Border.size())
                      ? plan.Border[static_cast<size_t>(i)]
                      : static_cast<uint16_t>(GeneralBlock::Tree)); // plain blocks, as in the games
    out.Cells = Image.Alloc(w * h * 2);
    for (int i = 0; i < w * h; ++i)
        Image.U16(out.Cells + i * 2, i < static_cast<int>(plan.Cells.size())
                                         ? plan.Cells[static_cast<size_t>(i)]
                                         : MapCanvas::Cell(GeneralBlock::Grass, Permission::Ground));
    out.Footer = Image.Alloc(FooterSize(Family));
    Image.U32(out.Footer, static_cast<uint32_t>(w));
    Image.U32(out.Footer + 4, static_cast<uint32_t>(h));
    Image.Pointer(out.Footer + 8, out.Border);
    Image.Pointer(out.Footer + 12, out.Cells);
    const auto tileset = [&](int n) {
        if (n < 0 || n >= static_cast<int>(Out.Tilesets.size()))
            throw std::invalid_argument("a map names a tileset the image does not have");
        return Out.Tilesets[static_cast<size_t>(n)].Header;
    };
    Image.Pointer(out.Footer + 16, tileset(plan.PrimaryTileset));
    Image.Pointer(out.Footer + 20, tileset(plan.SecondaryTileset));
    if (frlg) {
        Image.U8(out.Footer + 24, bw);
        Image.U8(out.Footer + 25, bh);
        Image.U16(out.Footer + 26, 0);
    }
    out.Number = static_cast<int>(Out.Layouts.size()) + 1;
    Out.Layouts.push_back(out);
    return Out.Layouts.back();
}

void RomImageWriter::WriteMap(const MapPlan& plan, BuiltMap& out) {
    if (plan.FooterIndex < 0) {
        const BuiltLayout& layout = WriteLayout(plan);
        out.Border = layout.Border;
        out.Cells = layout.Cells;
        out.Footer = layout.Footer;
        out.FooterIndex = layout.Number;
    }
    WriteEvents(plan, out);
    WriteConnections(plan, out);
    WriteMapScripts(plan, out);
    WriteWildData(plan, out);
    out.FlyEntries.resize(plan.FlyPositions.size());
}

void RomImageWriter::WriteEvents(const MapPlan& plan, BuiltMap& out) {
    const int people = static_cast<int>(plan.People.size());
    const int warps = static_cast<int>(plan.Warps.size());
    const int traps = static_cast<int>(plan.ScriptTriggers.size());
    const int signs = static_cast<int>(plan.Signposts.size());
    if (people + warps + traps + signs == 0 && !plan.EmptyEventHeader)
        return;

    // The scripts first, then one block: people, warps, triggers, signposts, header.
    std::vector<RomOffset> personScripts, trapScripts, signScripts;
    for (const PersonPlan& p : plan.People) // lock, faceplayer ... callstd 2, release, end
        personScripts.push_back(!p.Script.isEmpty() ? PieceAt(p.Script)
                                                    : WriteScript(QByteArray::fromHex("6A5A"), p.Text,
                                                                  QByteArray::fromHex("09026C02")));
    for (const ScriptTriggerPlan& t : plan.ScriptTriggers) {
        if (!t.Script.isEmpty()) {
            trapScripts.push_back(PieceAt(t.Script));
            continue;
        }
        // lockall ... callstd 6, setvar var value + 1, releaseall, end
        QByteArray after = QByteArray::fromHex("090616");
        after.append(static_cast<char>(t.Var & 0xFF));
        after.append(static_cast<char>(t.Var >> 8));
        after.append(static_cast<char>((t.Value + 1) & 0xFF));
        after.append(static_cast<char>((t.Value + 1) >> 8));
        after.append(QByteArray::fromHex("6B02"));
        trapScripts.push_back(WriteScript(QByteArray::fromHex("69"), t.Text, after));
    }
    for (const SignpostPlan& s : plan.Signposts)
        signScripts.push_back(s.Type > 4            ? 0
                              : !s.Script.isEmpty() ? PieceAt(s.Script)
                                                    : WriteScript({}, s.Text, QByteArray::fromHex("090302")));

    const RomOffset block = Image.Alloc(people * 24 + warps * 8 + traps * 16 + signs * 12 + 20);
    RomOffset at = block;
    out.People = people ? at : 0;
    for (int i = 0; i < people; ++i, at += 24) {
        const PersonPlan& p = plan.People[static_cast<size_t>(i)];
        Image.Fill(at, 24, 0);
        Image.U8(at, p.Number >= 0 ? p.Number : i + 1);
        Image.U8(at + 1, p.Picture);
        Image.U16(at + 4, p.X);
        Image.U16(at + 6, p.Y);
        Image.U8(at + 8, p.Elevation);
        Image.U8(at + 9, p.MovementType);
        Image.U8(at + 10, p.Movement);
        Image.U8(at + 12, p.Trainer);
        Image.U16(at + 14, p.ViewRange);
        Image.Pointer(at + 16, personScripts[static_cast<size_t>(i)]);
        Image.U16(at + 20, p.PersonId);
    }
    out.Warps = warps ? at : 0;
    for (int i = 0; i < warps; ++i, at += 8) {
        const WarpPlan& w = plan.Warps[static_cast<size_t>(i)];
        Image.U16(at, w.X);
        Image.U16(at + 2, w.Y);
        Image.U8(at + 4, w.Elevation);
        Image.U8(at + 5, w.TargetWarp);
        Image.U8(at + 6, w.TargetMap);
        Image.U8(at + 7, w.TargetBank);
    }
    out.ScriptTriggers = traps ? at : 0;
    for (int i = 0; i < traps; ++i, at += 16) {
        const ScriptTriggerPlan& t = plan.ScriptTriggers[static_cast<size_t>(i)];
        Image.Fill(at, 16, 0);
        Image.U16(at, t.X);
        Image.U16(at + 2, t.Y);
        Image.U16(at + 4, t.Elevation);
        Image.U16(at + 6, t.Var);
        Image.U16(at + 8, t.Value);
        Image.Pointer(at + 12, trapScripts[static_cast<size_t>(i)]);
    }
    out.Signposts = signs ? at : 0;
    for (int i = 0; i < signs; ++i, at += 12) {
        const SignpostPlan& s = plan.Signposts[static_cast<size_t>(i)];
        Image.Fill(at, 12, 0);
        Image.U16(at, s.X);
        Image.U16(at + 2, s.Y);
        Image.U8(at + 4, s.Level);
        Image.U8(at + 5, s.Type);
        if (s.Type <= 4)
            Image.Pointer(at + 8, signScripts[static_cast<size_t>(i)]);
        else
            Image.U32(at + 8, s.Payload);
    }
    out.Events = at;
    Image.U8(at, people);
    Image.U8(at + 1, warps);
    Image.U8(at + 2, traps);
    Image.U8(at + 3, signs);
    // Empty tables have no pointer, as in the games.
    Image.PointerOrZero(at + 4, out.People);
    Image.PointerOrZero(at + 8, out.Warps);
    Image.PointerOrZero(at + 12, out.ScriptTriggers);
    Image.PointerOrZero(at + 16, out.Signposts);
}

void RomImageWriter::WriteConnections(const MapPlan& plan, BuiltMap& out) {
    if (plan.Connections.empty())
        return;
    const int n = static_cast<int>(plan.Connections.size());
    // The list and its header share one block: n records of 12 bytes, then count and pointer. For
    // two connections that is 32 bytes with the header at 24. The map header points to this
    // header, not to the list.
    out.ConnectionList = Image.Alloc(n * 12 + 8);
    for (int i = 0; i < n; ++i) {
        const ConnectionPlan& c = plan.Connections[static_cast<size_t>(i)];
        const RomOffset at = out.ConnectionList + i * 12;
        Image.U32(at, static_cast<uint32_t>(c.Direction));
        Image.U32(at + 4, static_cast<uint32_t>(c.Offset));
        Image.U8(at + 8, c.Bank);
        Image.U8(at + 9, c.Map);
        Image.U16(at + 10, 0);
    }
    out.Connections = out.ConnectionList + n * 12;
    Image.U32(out.Connections, static_cast<uint32_t>(n));
    Image.Pointer(out.Connections + 4, out.ConnectionList);
}

void RomImageWriter::WriteMapScripts(const MapPlan& plan, BuiltMap& out) {
    if (plan.MapScripts.empty())
        return;
    const RomOffset end = Image.Append(QByteArray(1, char(0x02)), 1); // the script all entries run: end
    std::vector<RomOffset> targets;
    for (const MapScriptPlan& s : plan.MapScripts) {
        const RomOffset script = s.Script.isEmpty() ? end : PieceAt(s.Script);
        if (s.Type == 2 || s.Type == 4) {
            // var, value, script; the list ends with a zero var.
            const RomOffset record = Image.Alloc(10);
            Image.U16(record, s.Flag);
            Image.U16(record + 2, s.Value);
            Image.Pointer(record + 4, script);
            Image.U16(record + 8, 0);
            targets.push_back(record);
        } else {
            targets.push_back(script);
        }
    }
    const int n = static_cast<int>(plan.MapScripts.size());
    out.MapScripts = Image.Alloc(n * 5 + 1, 1);
    for (int i = 0; i < n; ++i) {
        Image.U8(out.MapScripts + i * 5, plan.MapScripts[static_cast<size_t>(i)].Type);
        Image.Pointer(out.MapScripts + i * 5 + 1, targets[static_cast<size_t>(i)]);
    }
    Image.U8(out.MapScripts + n * 5, 0);
}

void RomImageWriter::WriteWildData(const MapPlan& plan, BuiltMap& out) {
    const WildKindPlan* kinds[4] = {&plan.Wild.Grass, &plan.Wild.Water, &plan.Wild.Trees, &plan.Wild.Fishing};
    for (int k = 0; k < 4; ++k) {
        // An absent kind keeps its zero in WildData, which WriteWildTable turns into an empty
        // pointer.
        if (!kinds[k]->Present())
            continue;
        // The slots, then the kind's header (rate, pointer to the slots).
        const int slotCount = WildSlotCounts[k];
        const RomOffset list = Image.Alloc(slotCount * 4 + 8);
        for (int s = 0; s < slotCount; ++s) {
            // Slots the plan leaves out are written as default WildSlots, and slots past the fixed
            // count are dropped.
            const bool given = s < static_cast<int>(kinds[k]->Slots.size());
            const WildSlot slot = given ? kinds[k]->Slots[static_cast<size_t>(s)] : WildSlot{};
            Image.U8(list + s * 4, slot.MinLevel);
            Image.U8(list + s * 4 + 1, slot.MaxLevel);
            Image.U16(list + s * 4 + 2, slot.Species);
        }
        const RomOffset header = list + slotCount * 4;
        Image.U32(header, static_cast<uint32_t>(kinds[k]->Rate & 0xFF));
        Image.Pointer(header + 4, list);
        out.WildData[static_cast<size_t>(k)] = header;
    }
}

void RomImageWriter::WriteWildTable() {
    // Counted first, because the table is one block and its size must be known before the first
    // entry goes in. Maps without wild data get no entry.
    int entries = 0;
    for (const BuiltMap& map : Out.Maps)
        if (map.WildData[0] || map.WildData[1] || map.WildData[2] || map.WildData[3])
            ++entries;
    Out.WildTable = Image.Alloc((entries + 1 + B.ReservedWild) * 20);
    RomOffset at = Out.WildTable;
    for (BuiltMap& map : Out.Maps) {
        if (!(map.WildData[0] || map.WildData[1] || map.WildData[2] || map.WildData[3]))
            continue;
        Image.U8(at, map.Bank);
        Image.U8(at + 1, map.Map);
        Image.U16(at + 2, 0);
        for (int k = 0; k < 4; ++k)
            Image.PointerOrZero(at + 4 + 4 * k, map.WildData[static_cast<size_t>(k)]);
        map.WildEntry = at;
        at += 20;
    }
    // The end entry; spare entries behind it are all 0x77.
    Image.Fill(at, 20, 0);
    // Sets the bank and map bytes both to 0xFF, and has to follow the Fill. WildCount leaves out
    // this entry and the reserved ones.
    Image.U16(at, 0xFFFF);
    Image.Fill(at + 20, B.ReservedWild * 20, 0x77);
    Out.WildCount = entries;
}

// ---- master tables ------------------------------------------------------------

void RomImageWriter::WriteHeader(const MapPlan& plan, const BuiltMap& map, RomOffset at) {
    Image.Pointer(at, map.Footer);
    Image.PointerOrZero(at + 4, map.Events);
    Image.PointerOrZero(at + 8, map.MapScripts);
    Image.PointerOrZero(at + 12, map.Connections);
    Image.U16(at + 0x10, plan.Music);
    Image.U16(at + 0x12, map.FooterIndex);
    Image.U8(at + 0x14, plan.NameNumber < 0 ? RomBuilder::FirstMapName(Family) : plan.NameNumber);
    Image.U8(at + 0x15, plan.Cave);
    Image.U8(at + 0x16, plan.Weather);
    Image.U8(at + 0x17, plan.MapType);
    Image.U8(at + 0x18, plan.Byte18 >= 0 ? plan.Byte18 : DefaultHeaderByte(Family, 0x18));
    Image.U8(at + 0x19, plan.Byte19 >= 0 ? plan.Byte19 : DefaultHeaderByte(Family, 0x19));
    Image.U8(at + 0x1A, plan.Byte1A >= 0 ? plan.Byte1A : DefaultHeaderByte(Family, 0x1A));
    Image.U8(at + 0x1B, plan.BattleType);
}

void RomImageWriter::WriteMasterTables() {
    // Sizes first, so that the chosen order can put any table before the one it points into.
    const auto reserveBytes = [](int reserve) { return reserve > 0 ? reserve * 4 + 4 : 0; };
    const int footerTableSize = Out.FooterCount * 4 + reserveBytes(B.ReservedFooters);
    const int headersSize = static_cast<int>(Out.Maps.size()) * 28;
    std::vector<int> listSizes;
    int listsSize = 0;
    for (const auto& bank : B.Banks) {
        listSizes.push_back(static_cast<int>(bank.Maps.size()) * 4 + reserveBytes(bank.ReservedSlots));
        listsSize += listSizes.back();
    }
    const int bankTableSize = static_cast<int>(B.Banks.size()) * 4 + reserveBytes(B.ReservedBanks);

    RomOffset footerTable = 0, headers = 0, lists = 0, bankTable = 0;
    const auto take = [&](int size) { return Image.Alloc(size); };
    switch (B.Layout) {
    case MasterLayout::Standard:
        footerTable = take(footerTableSize);
        headers = take(headersSize);
        lists = take(listsSize);
        bankTable = take(bankTableSize);
        break;
    case MasterLayout::ListsThenFooterTable:
        headers = take(headersSize);
        bankTable = take(bankTableSize);
        lists = take(listsSize);
        footerTable = take(footerTableSize);
        break;
    case MasterLayout::BankTableThenFooterTable:
        headers = take(headersSize);
        lists = take(listsSize);
        bankTable = take(bankTableSize);
        footerTable = take(footerTableSize);
        break;
    }

    const auto writeReserve = [&](RomOffset at, int reserve) {
        if (reserve <= 0)
            return;
        for (int i = 0; i < reserve; ++i)
            Image.U32(at + i * 4, ReservedEntry);
        Image.U32(at + reserve * 4, TableEndMarker);
    };

    Out.FooterTable = footerTable;
    for (int i = 0; i < Out.FooterCount; ++i)
        Image.PointerOrZero(footerTable + i * 4, Out.Layouts[static_cast<size_t>(i)].Footer);
    writeReserve(footerTable + Out.FooterCount * 4, B.ReservedFooters);

    for (size_t i = 0; i < Out.Maps.size(); ++i) {
        BuiltMap& map = Out.Maps[i];
        map.Header = headers + static_cast<RomOffset>(i) * 28;
        WriteHeader(B.Banks[static_cast<size_t>(map.Bank)].Maps[static_cast<size_t>(map.Map)], map,
                    map.Header);
    }

    Out.MapBankTable = bankTable;
    RomOffset list = lists;
    for (size_t b = 0; b < B.Banks.size(); ++b) {
        Out.MapLists.push_back(list);
        Image.Pointer(bankTable + static_cast<RomOffset>(b) * 4, list);
        const int maps = static_cast<int>(B.Banks[b].Maps.size());
        for (BuiltMap& map : Out.Maps)
            if (map.Bank == static_cast<int>(b)) {
                map.Slot = list + map.Map * 4;
                Image.Pointer(map.Slot, map.Header);
            }
        writeReserve(list + maps * 4, B.Banks[b].ReservedSlots);
        list += listSizes[b];
    }
    writeReserve(bankTable + static_cast<RomOffset>(B.Banks.size()) * 4, B.ReservedBanks);
}

BuiltRom RomBuilder::Build() const {
    return RomImageWriter(*this).Build();
}
