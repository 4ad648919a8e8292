#include "tiles/BlockUsers.h"

#include "app/Session.h"
#include "maps/MapCell.h"
#include "maps/MapFooter.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapNames.h"
#include "maps/MapTables.h"
#include "tiles/TilesetSide.h"

#include <QStringList>
#include <map>

namespace BlockUsers {

namespace {
// A footer claiming more cells than this is damaged; its cells are not read.
constexpr int64_t MaxCells = 1 << 20;

struct Layout {
    RomOffset Primary = 0;
    RomOffset Secondary = 0;
    std::vector<uint16_t> Cells; // map cells, then border cells
};

bool InRange(uint16_t cell, int first, int end) {
    const int block = MapCell::BlockOf(cell);
    return block >= first && block < end;
}

// The layout a footer in the ROM describes; empty when it is damaged.
Layout StoredLayout(Session& s, RomOffset footer) {
    Layout layout;
    const GameFamily family = s.Rom.Family;
    const QByteArray bytes = MapTables::QuietRead(s.Rom, footer, MapFooter::SizeFor(family));
    if (!MapFooter::IsValid(bytes))
        return layout;
    const MapFooter f = MapFooter::FromBytes(bytes, family);
    layout.Primary = f.PrimaryTileset;
    layout.Secondary = f.SecondaryTileset;
    const int64_t cells = int64_t(f.Width) * f.Height;
    if (cells > MaxCells)
        return layout;
    auto append = [&](RomOffset at, int64_t count) {
        const QByteArray raw = MapTables::QuietRead(s.Rom, at, int(count * 2));
        for (int i = 0; i + 1 < raw.size(); i += 2)
            layout.Cells.push_back(uint16_t(uint8_t(raw[i]) | (uint8_t(raw[i + 1]) << 8)));
    };
    if (f.MapData != 0)
        append(f.MapData, cells);
    if (f.Border != 0)
        append(f.Border, f.BorderByteCount() / 2);
    return layout;
}

// The open map's layout as the pages hold it.
Layout EditedLayout(const LoadedMap& m) {
    Layout layout;
    layout.Primary = m.EditedFooter.PrimaryTileset;
    layout.Secondary = m.EditedFooter.SecondaryTileset;
    for (int i = 0; i < m.CellCount(); ++i)
        layout.Cells.push_back(m.Cell(i));
    for (int i = 0; i < m.BorderBytes / 2 && i < LoadedMap::MaxBorderCells; ++i)
        layout.Cells.push_back(m.BorderCells[size_t(i)]);
    return layout;
}

QString NameOf(Session& s, RomOffset header) {
    const QByteArray byte = MapTables::QuietRead(s.Rom, header + 0x14, 1);
    const int index = (byte.isEmpty() ? 0 : uint8_t(byte[0])) - MapNames::FirstNameNumber(s);
    return index >= 0 && index < s.MapNameList.size() ? s.MapNameList[index] : QString();
}
} // namespace

std::vector<MapUse> MapsUsing(Session& s, RomOffset tilesetHeader, bool primary, int first, int end) {
    std::vector<MapUse> uses;
    if (tilesetHeader == 0 || first >= end)
        return uses;
    const LoadedMap& open = s.LoadedMap;
    const RomOffset openFooter =
        open.HeaderOffset != 0 && open.CellsRead ? open.StoredHeader.Footer : RomOffset(0);
    // Maps share layouts (every Pokémon Center floor has one): each is
    // counted once.
    std::map<RomOffset, int> counted;
    for (const MapHeaderScan::Place& p : MapHeaderScan::AllMapHeaders(s)) {
        const RomOffset footer = ToRomOffset(MapTables::QuietLong(s.Rom, p.Header));
        if (footer == 0)
            continue;
        auto found = counted.find(footer);
        if (found == counted.end()) {
            const Layout layout = footer == openFooter ? EditedLayout(open) : StoredLayout(s, footer);
            int cells = 0;
            if ((primary ? layout.Primary : layout.Secondary) == tilesetHeader)
                for (uint16_t cell : layout.Cells)
                    cells += InRange(cell, first, end);
            found = counted.emplace(footer, cells).first;
        }
        if (found->second > 0)
            uses.push_back({p.Bank, p.Map, NameOf(s, p.Header), found->second});
    }
    return uses;
}

QString Describe(const std::vector<MapUse>& uses) {
    QStringList lines;
    for (const MapUse& u : uses) {
        QString line = QString::number(u.Bank) + "." + QString::number(u.Map);
        if (!u.Name.isEmpty())
            line += " " + u.Name;
        lines << line + ": " + QString::number(u.Cells);
    }
    return lines.join("\n");
}

bool MayDropBlocks(Session& s, const TilesetSide& side, int oldCount, int newCount, WhenInUse when,
                   QObject* owner) {
    if (newCount >= oldCount)
        return true;
    const int first = side.FirstBlock() + newCount;
    const std::vector<MapUse> uses =
        MapsUsing(s, side.HeaderOffset(), side.IsPrimary(), first, side.FirstBlock() + oldCount);
    if (uses.empty())
        return true;
    const QString list = Describe(uses);
    if (when == WhenInUse::Refuse) {
        s.Msg.ShowError(s.Texts("BlockEditorForm", "130995",
                                "Nichts geschrieben: diese Maps benutzen Blocks, die es danach nicht mehr "
                                "gäbe (Map: Felder):") +
                            "\n" + list,
                        owner);
        return false;
    }
    return s.Msg.AskYesNo(
        s.Texts("BlockEditorForm", "130993",
                "Diese Maps benutzen Blocks, die es danach nicht mehr gibt; sie zeigten dort "
                "andere Daten, auch im Spiel (Map: Felder):") +
            "\n" + list + "\n" + s.Texts("BlockEditorForm", "130994", "Trotzdem fortfahren?"),
        owner);
}

} // namespace BlockUsers
