#include "exchange/HeaderSource.h"

#include "app/Session.h"
#include "maps/LoadedMap.h"
#include "maps/MapFooter.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapNames.h"
#include "maps/MapRef.h"
#include "maps/MapTables.h"

namespace HeaderSource {

namespace {
RomOffset HeaderOffsetOf(Session& s, const QString& ref) {
    const MapRef r = MapRef::Parse(ref);
    return r.Valid ? MapHeaderScan::HeaderOf(s, r.Bank, r.Map) : 0;
}
} // namespace

void TakeValues(MapHeader& into, const MapHeader& from) {
    into.Music = from.Music;
    into.NameNumber = from.NameNumber;
    into.Cave = from.Cave;
    into.Weather = from.Weather;
    into.MapType = from.MapType;
    into.Byte18 = from.Byte18;
    into.Byte19 = from.Byte19;
    into.Byte1A = from.Byte1A;
    into.BattleType = from.BattleType;
}

bool ReadHeader(Session& s, const QString& ref, MapHeader& header) {
    const RomOffset at = HeaderOffsetOf(s, ref);
    if (at == 0 || int64_t(at) + MapHeader::Size > s.Rom.FileSize)
        return false;
    header = MapHeader::FromBytes(MapTables::QuietRead(s.Rom, at, MapHeader::Size));
    return true;
}

bool ReadBorder(Session& s, const QString& ref, int& width, int& height, std::vector<uint16_t>& cells) {
    MapHeader header;
    if (!ReadHeader(s, ref, header) || header.Footer == 0)
        return false;
    const GameFamily family = s.Rom.Family;
    const QByteArray footerBytes = MapTables::QuietRead(s.Rom, header.Footer, MapFooter::SizeFor(family));
    if (!MapFooter::IsValid(footerBytes))
        return false;
    const MapFooter footer = MapFooter::FromBytes(footerBytes, family);
    const int count = int(footer.BorderWidth) * footer.BorderHeight;
    if (footer.Border == 0 || count <= 0 || count > LoadedMap::MaxBorderCells)
        return false;
    const QByteArray bytes = MapTables::QuietRead(s.Rom, footer.Border, 2 * count);
    if (bytes.size() != 2 * count)
        return false;
    width = footer.BorderWidth;
    height = footer.BorderHeight;
    cells.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        cells[size_t(i)] = uint16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    return true;
}

QString Describe(Session& s, const QString& ref) {
    MapHeader header;
    if (!ReadHeader(s, ref, header))
        return ref;
    const int name = header.NameNumber - MapNames::FirstNameNumber(s);
    return name >= 0 && name < s.MapNameList.size() ? ref + " " + s.MapNameList[name] : ref;
}

QString DefaultFor(Session& s) {
    return s.MapFile.HeaderSource.isEmpty() ? s.CurrentMapRef : s.MapFile.HeaderSource;
}

} // namespace HeaderSource
