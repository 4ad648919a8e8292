#include "maps/StoredLayout.h"

#include "app/Session.h"
#include "maps/MapFooter.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapTables.h"

bool StoredLayout::Read(Session& s, int bank, int map, StoredLayout& out) {
    return ReadAt(s, MapHeaderScan::HeaderOf(s, bank, map), out);
}

bool StoredLayout::ReadAt(Session& s, RomOffset header, StoredLayout& out) {
    TRom& rom = s.Rom;
    if (header == 0 || !MapTables::IsPointerAt(rom, header))
        return false;
    const RomOffset footerAt = ToRomOffset(MapTables::QuietLong(rom, header));
    const QByteArray bytes = MapTables::QuietRead(rom, footerAt, MapFooter::SizeFor(rom.Family));
    if (!MapTables::InFile(rom, footerAt, bytes.size()) || !MapFooter::IsValid(bytes))
        return false;
    const MapFooter f = MapFooter::FromBytes(bytes, rom.Family);
    out = {header, footerAt, int(f.Width), int(f.Height), f.MapData, f.PrimaryTileset, f.SecondaryTileset};
    return out.Width > 0 && out.Height > 0 &&
           MapTables::InFile(rom, out.Cells, int64_t(out.Width) * out.Height * 2);
}

std::vector<uint16_t> StoredLayout::ReadCells(Session& s) const {
    const QByteArray bytes = MapTables::QuietRead(s.Rom, Cells, CellCount() * 2);
    std::vector<uint16_t> cells(static_cast<size_t>(CellCount()));
    const auto* raw = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = uint16_t(raw[2 * i] | (raw[2 * i + 1] << 8));
    return cells;
}
