#include "FuzzImages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>

namespace {
constexpr int ImageSize = 256 * 1024;
constexpr int MaxPatches = 64;

const std::array<uint32_t, 10> CarelessNumbers = {
    0, 1, 0xFF, 0xFFFF, 0x8000, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x08000000u, 0x08FFFFFFu};

FuzzImage Made(RomBuilder& b) {
    b.SetTitle("TOLBREK FUZZ").SetImageSize(ImageSize);
    // Events of each kind with their scripts, on the first map.
    MapPlan& first = b.Map(0, 0);
    first.People.push_back({.X = 2, .Y = 3, .Picture = 5, .Text = "HELLO\nTHERE"});
    first.Signposts.push_back({.X = 4, .Y = 1, .Text = "A SIGN"});
    first.ScriptTriggers.push_back({.X = 1, .Y = 5, .Text = "A TRIGGER"});
    first.MapScripts.push_back({.Type = 2});
    FuzzImage image;
    image.Rom = b.Build();
    image.Regions = image.Rom.ReadRegions();
    // The events and map scripts as well: what the events page and the
    // dump read.
    for (const BuiltMap& m : image.Rom.Maps)
        for (const ImageRegion& r : std::initializer_list<ImageRegion>{{m.Events, 20},
                                                                       {m.People, 24},
                                                                       {m.Warps, 8},
                                                                       {m.ScriptTriggers, 16},
                                                                       {m.Signposts, 12},
                                                                       {m.MapScripts, 16},
                                                                       {m.Connections, 8}})
            if (r.Start != 0)
                image.Regions.push_back(r);
    return image;
}

void PutWord(QByteArray& image, RomOffset at, uint32_t value) {
    at &= ~3;
    for (int i = 0; i < 4 && at + i < image.size(); ++i)
        image[at + i] = char(value >> (8 * i));
}
// Writes bytes at at, as far as the image reaches; it never grows.
void Put(QByteArray& image, RomOffset at, const QByteArray& bytes) {
    const qsizetype n = std::min<qsizetype>(bytes.size(), image.size() - at);
    if (n > 0)
        std::memcpy(image.data() + at, bytes.constData(), size_t(n));
}
} // namespace

const std::vector<FuzzImage>& FuzzImages() {
    using Form = TilesetPlan::TileForm;
    static const std::vector<FuzzImage> images = [] {
        std::vector<FuzzImage> made;
        // Most images give the tilesets the maps use 128 blocks of their
        // own: every map open draws all blocks of its pair, and a pair of
        // 1024 would be most of a run. One image keeps the games' counts.
        auto tilesets = [](RomBuilder& b, Form primaryTiles, Form secondaryTiles, int blocks) {
            const int building = RomBuilder::BuildingTileset(b.Family());
            b.SetTileset(0, {.Tiles = primaryTiles, .BlockCount = blocks});
            b.SetTileset(1, {.Tiles = secondaryTiles, .BlockCount = blocks});
            b.SetTileset(building, {.BlockCount = blocks});
            b.SetTileset(building + 1, {.BlockCount = blocks});
        };
        for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
            RomBuilder b(family);
            b.SetReservedMapSlots(0, 2).SetReservedBankSlots(1);
            if (family != GameFamily::E)
                tilesets(b, Form::Shared, Form::Shared, 128);
            made.push_back(Made(b));
        }
        {
            RomBuilder b(GameFamily::E);
            b.SetMasterLayout(MasterLayout::ListsThenFooterTable).SetReservedFooterSlots(2);
            tilesets(b, Form::Compressed, Form::Shared, 128);
            made.push_back(Made(b));
        }
        {
            RomBuilder b(GameFamily::FRLG);
            b.SetMasterLayout(MasterLayout::BankTableThenFooterTable).SetReservedWildSlots(2);
            tilesets(b, Form::Compressed, Form::Plain, 128);
            made.push_back(Made(b));
        }
        {
            RomBuilder b(GameFamily::RS);
            b.SetFreeSpaceByte(0x00);
            tilesets(b, Form::Literals, Form::Plain, 32);
            made.push_back(Made(b));
        }
        return made;
    }();
    return images;
}

QByteArray PatchedImage(const FuzzImage& base, FuzzInput& in) {
    QByteArray image = base.Rom.Image;
    const std::vector<ImageRegion>& regions = base.Regions;
    auto place = [&](uint8_t region, uint16_t offset) {
        const ImageRegion& r = regions[region % regions.size()];
        return r.Start + RomOffset(offset % uint32_t(std::max(r.Size, 1)));
    };
    for (int n = 0; n < MaxPatches && in.Remaining() >= 4; ++n) {
        const uint8_t region = in.Byte();
        const uint16_t offset = in.Word();
        const RomOffset at = place(region, offset);
        const uint8_t operation = in.Byte();
        const int count = (operation & 63) + 1;
        switch (operation >> 6) {
        case 0:
            Put(image, at, in.Take(size_t(count)));
            break;
        case 1: {
            const uint8_t targetRegion = in.Byte();
            const uint16_t targetOffset = in.Word();
            PutWord(image, at, 0x08000000u | uint32_t(place(targetRegion, targetOffset)));
            break;
        }
        case 2:
            Put(image, at, QByteArray(count, char(in.Byte())));
            break;
        default:
            PutWord(image, at, CarelessNumbers[in.Byte() % CarelessNumbers.size()]);
            break;
        }
    }
    return image;
}

QByteArray RawPatch(int region, int offset, const QByteArray& bytes) {
    QByteArray patch;
    patch += char(region);
    patch += char(offset);
    patch += char(offset >> 8);
    patch += char(bytes.size() - 1);
    return patch + bytes;
}

QByteArray PointerPatch(int region, int offset, int targetRegion, int targetOffset) {
    QByteArray patch;
    for (int v : {region, offset, offset >> 8, 0x40, targetRegion, targetOffset, targetOffset >> 8})
        patch += char(v);
    return patch;
}

QByteArray NumberPatch(int region, int offset, int number) {
    QByteArray patch;
    for (int v : {region, offset, offset >> 8, 0xC0, number})
        patch += char(v);
    return patch;
}

namespace {
std::map<const FuzzImage*, std::unique_ptr<Session>>& Loaded() {
    static std::map<const FuzzImage*, std::unique_ptr<Session>> sessions;
    return sessions;
}
} // namespace

Session& LoadedImage(const FuzzImage& image, FuzzProgram::FirstMap first) {
    static const bool freshEveryRun = !qEnvironmentVariableIsEmpty("TOLBREK_FUZZ_FRESH");
    std::unique_ptr<Session>& s = Loaded()[&image];
    if (freshEveryRun)
        s.reset();
    if (!s)
        s = FuzzProgram::Get().LoadedSession(image.Rom.Image, first);
    if (!s)
        FuzzFinding("a builder image does not load");
    return *s;
}

void SpoilLoadedImage(const FuzzImage& image) {
    Loaded()[&image].reset();
}
