// Map files: a .map and its .evt read as the open map, dumped and drawn,
// and, when the input asks, inserted into a reserved entry of a bank. An
// inserted map must open again with the size and cells it was inserted with.
//
// Input: image (1 byte), whether there is an event file, whether the map is
// inserted and into which bank (1 byte: bit 7, bit 6, bits 0-5), the map
// file's length (2 bytes), the map file, the event file.

#include "FuzzImages.h"
#include "exchange/MapFiles.h"
#include "exchange/MapInsertion.h"
#include "gfx/MapPictureFiles.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"

#include <QJsonDocument>
#include <vector>

namespace {
std::vector<uint16_t> Cells(const LoadedMap& map) {
    std::vector<uint16_t> cells;
    for (int i = 0; i < map.CellCount(); ++i)
        cells.push_back(map.Cell(i));
    return cells;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const FuzzImage& image = PickImage(in);
    const uint8_t target = in.Byte();
    const QByteArray mapBytes = in.Take(in.Word());
    const QByteArray eventBytes = in.Rest();
    Session& s = LoadedImage(image);
    if (!MapFiles::LoadMapBytes(s, mapBytes, "fuzz.map"))
        return 0;
    // A map file read replaces the one open before it, whatever that was;
    // only an insertion changes what the next run would start from.
    const ActionRun run(image, s);
    MapFiles::LoadEventBytes(s, target & 0x80 ? &eventBytes : nullptr, "fuzz.evt");
    if (QJsonDocument::fromJson(MapJson::OpenMapJson(s).toUtf8()).isNull())
        FuzzFinding("the dump of a map file is no JSON");
    FuzzProgram::Get().Msg.Outcome("map picture",
                                   MapPictureFiles::RenderOpenMap(s, {.Permissions = true, .Events = true}));
    FuzzProgram::Get().Msg.Outcome("block palette", s.Gfx.Pictures.BlockPalette);

    const LoadedMap& map = s.LoadedMap;
    const int width = map.MapWidth, height = map.MapHeight;
    const std::vector<uint16_t> cells = Cells(map);
    if (!(target & 0x40))
        return 0;
    const int bank = (target & 0x3F) % std::max(1, s.BankCount);
    const bool inserted = MapInsertion::InsertIntoReserve(s, bank);
    if (!inserted)
        return 0;
    const QString ref = QString::number(bank) + "." + QString::number(s.MapCount[size_t(bank)] - 1);
    Maps::MapOeffnen(s, ref, true);
    if (s.CurrentMapRef != ref || !map.CellsRead)
        FuzzFinding("an inserted map does not open again");
    if (map.MapWidth != width || map.MapHeight != height || Cells(map) != cells)
        FuzzFinding("an inserted map opens with other cells than it was inserted with");
    return 0;
}
