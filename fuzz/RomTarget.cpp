// A damaged ROM through the editor's paths: load, map list, one map opened,
// drawn and dumped, then saved back unchanged. The input picks a builder
// image, the map (a byte: its number among all maps of the list, counted
// through the banks), and patches the image where the loader reads. Besides
// what the sanitizers catch, it is a finding when an exception escapes, the
// dump is no JSON object of the open map, a picture has the wrong size, or
// loading or saving back the unchanged map changes a byte (but for the one
// repair a load makes: a FRLG border of more than 25 blocks becomes 2 x 2).

#include "FuzzImages.h"
#include "app/RomLoader.h"
#include "gfx/MapPictureFiles.h"
#include "gfx/PictureOps.h"
#include "maps/MapJson.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapResave.h"
#include "rom/RomTransaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <set>

namespace {
void CheckDump(Session& s, const QString& ref) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(MapJson::OpenMapJson(s).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        FuzzFinding("the dump is no JSON object");
    const QJsonObject map = doc.object();
    const int cells = s.LoadedMap.CellsRead ? s.LoadedMap.CellCount() : 0;
    if (map["ref"].toString() != ref || map["cells"].toArray().size() != cells)
        FuzzFinding("the dump does not describe the open map");
}

void CheckPictures(Session& s) {
    const LoadedMap& map = s.LoadedMap;
    if (!map.CellsRead)
        return;
    const QImage picture = MapPictureFiles::RenderOpenMap(s, {});
    // With every layer: the permissions and the events drawn over the blocks.
    const QImage overlay = MapPictureFiles::RenderOpenMap(s, {.Permissions = true, .Events = true});
    const QSize wanted(16 * map.MapWidth, 16 * map.MapHeight);
    const bool none =
        wanted.isEmpty() || int64_t(wanted.width()) * wanted.height() > PictureOps::MaxPicturePixels;
    if (none ? !picture.isNull() : picture.size() != wanted)
        FuzzFinding("the map picture has the wrong size");
    if (overlay.size() != picture.size())
        FuzzFinding("the picture with every layer differs in size from the map picture");
}

// The bytes that differ, but for the FRLG border repair of a footer in footers.
bool ChangedBeyondRepairs(const QByteArray& before, const QByteArray& after,
                          const std::set<RomOffset>& footers) {
    if (before == after)
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        bool repaired = false;
        for (RomOffset footer : footers) {
            const bool sizeByte = i == footer + 0x18 || i == footer + 0x19;
            if (sizeByte && footer + 0x19 < before.size() &&
                uint8_t(before[footer + 0x18]) * uint8_t(before[footer + 0x19]) > 25 && after[i] == 2)
                repaired = true;
        }
        if (!repaired)
            return true;
    }
    return false;
}

QByteArray Everything(TRom& rom) {
    return rom.ReadBytes(0, rom.FileSize, true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const FuzzImage& base = PickImage(in);
    const uint8_t pickedMap = in.Byte();
    const QByteArray image = PatchedImage(base, in);
    std::unique_ptr<Session> session = FuzzProgram::Get().NewSession();
    Session& s = *session;
    s.Rom.OpenImage(image);
    if (!s.Rom.IsOpen)
        return 0;
    // One action around the whole run: nothing is committed, and what the
    // paths write stays readable for the checks.
    RomTransaction run(s.Rom);
    run.Abandon();
    try {
        if (!RomLoader::FindTables(s)) {
            RomLoader::ReportNoMapTable(s);
            return 0;
        }
        RomLoader::LoadRomData(s);
        MapListBuilder::BuildMapList(s);
        int maps = 0;
        for (int b = 0; b < s.BankCount; ++b)
            maps += s.MapCount[size_t(b)];
        if (maps == 0)
            return 0;
        int bank = 0;
        int map = pickedMap % maps;
        while (map >= s.MapCount[size_t(bank)])
            map -= s.MapCount[size_t(bank++)];
        const QString ref = QString::number(bank) + "." + QString::number(map);
        Maps::MapOeffnen(s, ref, true);
        if (s.CurrentMapRef != ref || s.LoadedMap.HeaderOffset == 0)
            return 0;
        std::set<RomOffset> footers;
        if (s.Rom.Family == GameFamily::FRLG && s.LoadedMap.StoredHeader.Footer != 0)
            footers.insert(s.LoadedMap.StoredHeader.Footer);
        CheckDump(s, ref);
        CheckPictures(s);
        if (ChangedBeyondRepairs(image, Everything(s.Rom), footers))
            FuzzFinding("loading and drawing the map changed the ROM");
        MapResave::ResaveMap(s, bank, map);
        if (ChangedBeyondRepairs(image, Everything(s.Rom), footers))
            FuzzFinding("saving the unchanged map back changed the ROM");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "escaped: %s\n", e.what());
        FuzzFinding("an exception escaped the editor's paths");
    }
    return 0;
}
