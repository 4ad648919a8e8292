// Writes the seed corpus of every fuzz target into the folder given: inputs
// made from the builder images and from what the program itself writes for
// them (map and event files, block files, tileset pictures, dumps), so that
// the first runs already reach deep code.

#include "FuzzImages.h"
#include "exchange/MapFiles.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"
#include "sample/Lz77Writer.h"
#include "tiles/BlockFile.h"
#include "tiles/TilesetPicture.h"
#include "tiles/TilesetSide.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {
QString Root;

void Write(const QString& target, const QByteArray& input) {
    const QString folder = Root + "/" + target;
    QDir().mkpath(folder);
    const QString name = QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex();
    QFile file(folder + "/" + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        FuzzFinding("a seed could not be written");
}

QByteArray Framed(int image, int choice, const QByteArray& rest) {
    QByteArray input;
    input += char(image);
    input += char(choice);
    return input + rest;
}

// The region number of a place in the image's regions.
int RegionOf(const FuzzImage& image, RomOffset start) {
    for (size_t i = 0; i < image.Regions.size(); ++i)
        if (image.Regions[i].Start == start)
            return int(i);
    return 0;
}

void RomSeeds(int index, const FuzzImage& image) {
    const BuiltRom& r = image.Rom;
    // Each map unpatched.
    for (size_t m = 0; m < r.Maps.size(); ++m)
        Write("rom", Framed(index, int(m), {}));
    const BuiltMap& first = r.Maps.front();
    const BuiltMap& last = r.Maps.back();
    const int footer = RegionOf(image, first.Footer);
    const int header = RegionOf(image, first.Header);
    // On the first map: a wide map, a map of no cells, a header leading to
    // another map's footer, a bank table entry of a careless tool, a border
    // of 5 x 5, cells over the header.
    for (const QByteArray& patch : {RawPatch(footer, 0, QByteArray::fromHex("40000000")), NumberPatch(footer, 4, 0),
                                    PointerPatch(header, 0, RegionOf(image, last.Footer), 0),
                                    NumberPatch(RegionOf(image, r.MapBankTable), 4, 5),
                                    RawPatch(footer, 0x18, QByteArray::fromHex("0505")),
                                    PointerPatch(RegionOf(image, first.Cells), 0, header, 0)})
        Write("rom", Framed(index, 0, patch));
}

void Lz77Seeds(const FuzzImage& image) {
    for (const BuiltTileset& t : image.Rom.Tilesets)
        if (t.Compressed) {
            Write("lz77", image.Rom.Image.mid(t.Tiles, t.TilesSize));
            break;
        }
    const QByteArray tiles = image.Rom.Image.mid(image.Rom.Tilesets.front().Blocks, 2048);
    Write("lz77", Lz77Compress(tiles));
    Write("lz77", Lz77Literals(tiles.left(64)));
    Write("lz77", tiles.left(256));
}

// The talk scripts of the people of every map, each with the bytes around
// it, as an offset into them; branches followed or not, the listing as text
// or HTML, by turns. Each as long as the inputs scripts/fuzz.sh gives it.
constexpr int ScriptSeedSize = 1024;
void ScriptSeeds(int index, const FuzzImage& image) {
    const BuiltRom& r = image.Rom;
    int turn = 0;
    for (const BuiltMap& m : r.Maps) {
        if (m.People == 0)
            continue;
        const RomOffset script = r.PointerAt(m.People + 16);
        const RomOffset start = std::max<RomOffset>(0x200, script - 0x100);
        QByteArray input;
        input += char(index);
        input += char(2 | (turn & 1) | (turn & 2 ? 16 : 0));
        ++turn;
        for (int i = 0; i < 4; ++i)
            input += char(uint32_t(script - start) >> (8 * i));
        input += QByteArray(4, '\0');
        Write("script", input + r.Image.mid(start, ScriptSeedSize - input.size()));
    }
}

void SessionSeeds(int index, const FuzzImage& image) {
    Session& s = LoadedImage(image);
    for (int b = 0; b < s.BankCount; ++b)
        for (int m = 0; m < s.MapCount[size_t(b)]; ++m) {
            Maps::MapOeffnen(s, QString::number(b) + "." + QString::number(m), true);
            const QByteArray map = MapFile::ToBytes(MapFiles::CurrentMapData(s));
            const QByteArray events = EventFile::ToBytes(MapFiles::CurrentEventData(s));
            QByteArray length;
            length += char(map.size());
            length += char(map.size() >> 8);
            Write("mapfile", Framed(index, 0x80 | b, length + map + events));
            Write("mapfile", Framed(index, 0xC0 | b, length + map + events));
            Write("apply", char(index) + MapJson::OpenMapJson(s).toUtf8());
        }
    Maps::MapOeffnen(s, "0.0", true);
    for (bool primary : {true, false}) {
        const TilesetSide side(s, primary);
        Write("blockfile", Framed(index, primary, BlockFile::Encode(BlockFile::ReadFromRom(s, side))));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        TilesetPicture::Render(s, side, 0, true).save(&buffer, "PNG");
        Write("picture", Framed(index, primary, png));
    }
    SpoilLoadedImage(image);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    FuzzProgram::Get();
    Root = QString::fromLocal8Bit(argv[1]);
    const std::vector<FuzzImage>& images = FuzzImages();
    for (size_t i = 0; i < images.size(); ++i) {
        RomSeeds(int(i), images[i]);
        ScriptSeeds(int(i), images[i]);
        Lz77Seeds(images[i]);
        SessionSeeds(int(i), images[i]);
    }
    return 0;
}
