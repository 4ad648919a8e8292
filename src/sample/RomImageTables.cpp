#include "sample/RomImageWriter.h"

#include "sample/Lz77Writer.h"
#include "sample/WesternText.h"

#include <iterator>
#include <mutex>
#include <stdexcept>

namespace {

bool IsFrlg(GameFamily f) {
    return f == GameFamily::FRLG;
}

struct TilesetRole {
    ArtSet Art;
    bool Primary;
};

// Which art each tileset number shows: the primaries where the games have
// theirs, and the three secondaries in turn for all the others.
TilesetRole RoleOf(GameFamily f, int n) {
    // The tests run from special to general, and the first match wins. The fixed numbers and the
    // building primary must be ruled out before the cycle at the end, which yields secondaries
    // only.
    const int building = RomBuilder::BuildingTileset(f);
    if (n == 0)
        return {ArtSet::General, true};
    if (n == building)
        return {ArtSet::Building, true};
    if ((f == GameFamily::RS && n == 55) || (f == GameFamily::E && n == 57))
        return {ArtSet::General, true}; // the secret bases' primary
    if (n == 1)
        return {ArtSet::Town, false};
    if (n == 2)
        return {ArtSet::Cave, false};
    if (n == building + 1)
        return {ArtSet::Interior, false};
    // The remainder picks the art, so number 3 shows Town, 4 Cave, 5 Interior and 6 Town again.
    const ArtSet cycle[3] = {ArtSet::Town, ArtSet::Cave, ArtSet::Interior};
    return {cycle[n % 3], false};
}

// Stores each 16-bit colour low byte first, so 0x7FFF becomes FF 7F. `colors` must hold at least
// `count` values, as nothing here checks its length.
QByteArray PaletteBytes(const uint16_t* colors, int count) {
    QByteArray bytes(count * 2, 0);
    for (int i = 0; i < count; ++i) {
        bytes[2 * i] = static_cast<char>(colors[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(colors[i] >> 8);
    }
    return bytes;
}

// The outdoor primary's compressed tiles, made once per family.
const QByteArray& CompressedGeneralTiles(GameFamily f) {
    // The lock covers both the lookup and the insertion, so two threads building at once cannot
    // disturb the map. The returned reference stays good after the lock is released because
    // std::map does not move its nodes and no entry is ever erased.
    static std::mutex guard;
    static std::map<int, QByteArray> cache;
    const std::lock_guard lock(guard);
    auto found = cache.find(static_cast<int>(f));
    if (found == cache.end()) {
        QByteArray plain = SampleTileset(f, ArtSet::General).Tiles;
        // Zeros pad the art to the whole primary tile area before compression, so the stream
        // unpacks to 512 * 32 = 16384 bytes, or 640 * 32 = 20480 for FRLG.
        plain.append(QByteArray(RomBuilder::PrimaryTiles(f) * 32 - plain.size(), 0));
        found = cache.emplace(static_cast<int>(f), Lz77Compress(plain)).first;
    }
    return found->second;
}

// Treats species - 1 as a number with digits of base 16, 16 and 4, each digit choosing a syllable.
// Species 300 gives i = 299: 299 % 16 = 11 (GLI), 18 % 16 = 2 (DRA), 299 / 256 = 1 (O), hence
// GLIDRAO. The species must be at least 1, since 0 would index before the arrays. The longest
// result has 9 letters, which leaves room in the 11-byte name field.
QString DefaultSpeciesName(int species) {
    static const char* const first[] = {"ZAP", "MO",  "LUN", "TIK", "BRO", "FEN", "KAR", "VEL",
                                        "DOR", "PIX", "SNU", "GLI", "ROK", "WIS", "TAL", "NOX"};
    static const char* const second[] = {"PLET", "BIN", "DRA", "SKO", "MUR", "TEL", "QUA", "ZEL",
                                         "FRO",  "NIB", "GOR", "LIX", "PAW", "SUN", "VOO", "RIM"};
    static const char* const third[] = {"", "O", "IX", "ET"};
    const int i = species - 1;
    return QString(first[i % 16]) + second[(i / 16) % 16] + third[(i / 256) % 4];
}

} // namespace

// `Code.Start()` must already be settled, because the zero fill at the end runs from 0xC0 up to
// it.
void RomImageWriter::WriteCartridgeHeader() {
    Image.Fill(0, 0x100, 0x00);
    // An ARM branch counts words from 8 bytes ahead: 8 + 0x2E * 4 = 0xC0, the first byte after the
    // header.
    Image.U32(0, 0xEA00002E); // branch over the header to the start code
    // Blanks, not zeros, fill a short title: the loader cuts the header text at its first zero byte.
    QByteArray title = B.Title.toLatin1().left(12);
    title.append(QByteArray(12 - title.size(), ' '));
    Image.Put(0xA0, title);
    Image.Put(0xAC, B.GameCode.toLatin1().left(3));
    Image.U8(0xAF, B.Language);
    Image.Put(0xB0, "01");
    Image.U8(0xB2, 0x96);
    Image.U8(0xBC, B.Revision);
    // The sum covers 0xA0 to 0xBC, so title, game code, language and revision must all be in place
    // before it is taken. A field changed later needs a new check byte.
    int sum = 0;
    for (int i = 0xA0; i <= 0xBC; ++i)
        sum += static_cast<unsigned char>(Image.Bytes[i]);
    // The check byte brings the sum plus 0x19 to zero in its low eight bits. A sum of 0x400 gives
    // -0x419, whose low byte is 0xE7, and 0x19 + 0xE7 = 0x100.
    Image.U8(0xBD, -(sum + 0x19));
    Image.Fill(0xC0, Code.Start() - 0xC0, 0x00);
}

void RomImageWriter::WriteTilesets() {
    const int attrSize = IsFrlg(Family) ? 4 : 2;
    struct Place {
        RomOffset Tiles = 0, Palettes = 0, Blocks = 0, Behaviours = 0;
        int TilesSize = 0, BlockCount = 0;
        bool Compressed = false;
    };
    std::map<int, Place> places;
    auto write = [&](ArtSet set, bool primary) {
        const TilesetArt& art = SampleTileset(Family, set);
        Place p;
        p.Palettes = Image.Append(PaletteBytes(art.Palettes.data(), 256));
        if (set == ArtSet::General) {
            p.Compressed = true;
            p.Tiles = Image.Append(CompressedGeneralTiles(Family));
            p.TilesSize = static_cast<int>(CompressedGeneralTiles(Family).size());
        } else {
            const int area =
                (primary ? RomBuilder::PrimaryTiles(Family) : 1024 - RomBuilder::PrimaryTiles(Family)) * 32;
            p.Tiles = Image.Alloc(area);
            Image.Fill(p.Tiles, area, 0);
            Image.Put(p.Tiles, art.Tiles.left(area));
            p.TilesSize = area;
        }
        // A primary holds all its blocks (the unused ones blank); a secondary's
        // attributes follow its blocks directly, which is how its block count is known.
        p.BlockCount = primary ? RomBuilder::PrimaryBlocks(Family) : static_cast<int>(art.Blocks.size());
        p.Blocks = Image.Alloc(p.BlockCount * 16);
        Image.Fill(p.Blocks, p.BlockCount * 16, 0);
        for (size_t k = 0; k < art.Blocks.size(); ++k)
            for (int e = 0; e < 8; ++e)
                Image.U16(p.Blocks + static_cast<RomOffset>(k) * 16 + e * 2,
                          art.Blocks[k][static_cast<size_t>(e)]);
        p.Behaviours = Image.Alloc(p.BlockCount * attrSize);
        Image.Fill(p.Behaviours, p.BlockCount * attrSize, 0);
        for (size_t k = 0; k < art.Attributes.size(); ++k) {
            const RomOffset at = p.Behaviours + static_cast<RomOffset>(k) * attrSize;
            if (attrSize == 4)
                Image.U32(at, art.Attributes[k]);
            else
                Image.U16(at, static_cast<int>(art.Attributes[k]));
        }
        places[static_cast<int>(set)] = p;
    };
    write(ArtSet::General, true);
    write(ArtSet::Building, true);
    write(ArtSet::Town, false);
    write(ArtSet::Cave, false);
    write(ArtSet::Interior, false);

    // Tilesets with a plan of their own: first every tileset's own tiles, in
    // number order (so plain ones follow one another back to back, as the
    // secret bases' do), then their own blocks, then what they take from
    // another tileset.
    const int count = RomBuilder::TilesetCount(Family);
    std::vector<Place> own(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        own[static_cast<size_t>(n)] = places[static_cast<int>(RoleOf(Family, n).Art)];
    using Form = TilesetPlan::TileForm;
    for (const auto& [n, plan] : B.TilesetPlans) {
        if (n < 0 || n >= count)
            throw std::invalid_argument("the built image has no such tileset");
        const TilesetRole role = RoleOf(Family, n);
        if (plan.Tiles == Form::Shared)
            continue;
        const int share =
            role.Primary ? RomBuilder::PrimaryTiles(Family) : 1024 - RomBuilder::PrimaryTiles(Family);
        const int tiles = plan.TileCount > 0 ? plan.TileCount : share;
        QByteArray plain = SampleTileset(Family, role.Art).Tiles.left(tiles * 32);
        plain.append(QByteArray(tiles * 32 - plain.size(), 0));
        Place& p = own[static_cast<size_t>(n)];
        p.Compressed = plan.Tiles != Form::Plain;
        const QByteArray stored = plan.Tiles == Form::Plain        ? plain
                                  : plan.Tiles == Form::Compressed ? Lz77Compress(plain)
                                                                   : Lz77Literals(plain);
        p.Tiles = Image.Append(stored);
        p.TilesSize = static_cast<int>(stored.size());
    }
    for (const auto& [n, plan] : B.TilesetPlans) {
        if (plan.BlockCount <= 0)
            continue;
        const TilesetArt& art = SampleTileset(Family, RoleOf(Family, n).Art);
        Place& p = own[static_cast<size_t>(n)];
        p.BlockCount = plan.BlockCount;
        p.Blocks = Image.Alloc(p.BlockCount * 16);
        Image.Fill(p.Blocks, p.BlockCount * 16, 0);
        p.Behaviours = Image.Alloc(p.BlockCount * attrSize);
        Image.Fill(p.Behaviours, p.BlockCount * attrSize, 0);
        for (int k = 0; k < p.BlockCount && k < static_cast<int>(art.Blocks.size()); ++k) {
            for (int e = 0; e < 8; ++e)
                Image.U16(p.Blocks + k * 16 + e * 2,
                          art.Blocks[static_cast<size_t>(k)][static_cast<size_t>(e)]);
            const uint32_t attribute = art.Attributes[static_cast<size_t>(k)];
            if (attrSize == 4)
                Image.U32(p.Behaviours + k * attrSize, attribute);
            else
                Image.U16(p.Behaviours + k * attrSize, static_cast<int>(attribute));
        }
    }
    for (const auto& [n, plan] : B.TilesetPlans) {
        Place& p = own[static_cast<size_t>(n)];
        auto other = [&](int m) -> const Place& {
            if (m < 0 || m >= count)
                throw std::invalid_argument("the built image has no such tileset");
            return own[static_cast<size_t>(m)];
        };
        if (plan.TilesOf >= 0) {
            const Place& from = other(plan.TilesOf);
            p.Tiles = from.Tiles;
            p.TilesSize = from.TilesSize;
            p.Compressed = from.Compressed;
        }
        if (plan.BlocksOf >= 0) {
            const Place& from = other(plan.BlocksOf);
            p.Blocks = from.Blocks;
            p.BlockCount = from.BlockCount;
            p.Behaviours = from.Behaviours;
        }
    }

    // Nothing with 0x08 in its fourth byte may come just before the headers,
    // or the start-up walk back from the first header would go on.
    Image.Fill(Image.Alloc(24), 24, 0);
    Out.TilesetTable = Image.Cursor;
    for (int n = 0; n < count; ++n) {
        if (Family == GameFamily::E && n == 58) {
            // Emerald keeps two pointers to secret base tilesets between headers 57 and 58.
            const RomOffset gap = Image.Alloc(8);
            Image.Pointer(gap, Out.Tilesets[57].Header);
            Image.Pointer(gap + 4, Out.TilesetTable + 58 * 24 + 8);
        }
        const TilesetRole role = RoleOf(Family, n);
        const Place& p = own[static_cast<size_t>(n)];
        const RomOffset h = Image.Alloc(24);
        Image.U8(h, p.Compressed ? 1 : 0);
        Image.U8(h + 1, role.Primary ? 0 : 1);
        Image.U16(h + 2, 0);
        Image.Pointer(h + 4, p.Tiles);
        Image.Pointer(h + 8, p.Palettes);
        Image.Pointer(h + 12, p.Blocks);
        // RS and E: attributes, then the animation routine (none); FRLG the other way round.
        Image.U32(h + 16, IsFrlg(Family) ? 0 : ToRomPointer(p.Behaviours));
        Image.U32(h + 20, IsFrlg(Family) ? ToRomPointer(p.Behaviours) : 0);
        BuiltTileset t;
        t.Header = h;
        t.Secondary = !role.Primary;
        t.Compressed = p.Compressed;
        t.Tiles = p.Tiles;
        t.TilesSize = p.TilesSize;
        t.Palettes = p.Palettes;
        t.Blocks = p.Blocks;
        t.BlockCount = p.BlockCount;
        t.Behaviours = p.Behaviours;
        Out.Tilesets.push_back(t);
    }
}

// Names set on the builder replace the default ones. The search does not stop at a match, so the
// last name given for a number wins.
void RomImageWriter::WriteNamesAndItems() {
    const int species = RomBuilder::SpeciesCount();
    Out.SpeciesNames = Image.Alloc(species * 11);
    for (int i = 0; i < species; ++i) {
        QString name = i == 0 ? QString("??????????") : DefaultSpeciesName(i);
        for (const auto& [n, text] : B.SpeciesNames)
            if (n == i)
                name = text;
        Image.Put(Out.SpeciesNames + i * 11, EncodeWesternField(name, 11, char(0xFF)));
    }

    // One description text serves all the items.
    const RomOffset description = WriteText("A sample item.");
    const int items = RomBuilder::ItemCount(Family);
    Out.ItemTable = Image.Alloc(items * 44);
    for (int i = 0; i < items; ++i) {
        QString name = i == 0 ? QString("????????") : QString("ITEM %1").arg(i, 3, 10, QChar('0'));
        for (const auto& [n, text] : B.ItemNames)
            if (n == i)
                name = text;
        const RomOffset at = Out.ItemTable + i * 44;
        Image.Fill(at, 44, 0);
        Image.Put(at, EncodeWesternField(name, 14));
        Image.U16(at + 0x0E, i);
        // Item 0 keeps zeros here and at +0x1A; the others run through a cycle so that neighbours
        // differ. Item 57 gets 100 + 10 * 7 = 170, the same as item 7.
        Image.U16(at + 0x10, i == 0 ? 0 : 100 + 10 * (i % 50));
        Image.Pointer(at + 0x14, description);
        Image.U8(at + 0x1A, i == 0 ? 0 : 1 + i % 5);
        Image.U8(at + 0x1B, 4);
        // The added 1 sets the low bit of the address, which marks Thumb code for the processor.
        Image.Pointer(at + 0x1C, Code.ScriptCommandStub() + 1);
    }
}

void RomImageWriter::WriteSprites() {
    const std::vector<SpriteArt>& people = SamplePeople();
    // Palette slot of each person; the last one uses slot 10, whose palette
    // comes through the special palette table.
    const int paletteSlots[] = {0, 2, 3, 4, 5, 10};
    const int designs = static_cast<int>(people.size());

    const RomOffset dummy = Image.Alloc(8);
    Image.Fill(dummy, 8, 0);
    std::vector<RomOffset> frames;
    std::vector<RomOffset> colors;
    for (const SpriteArt& person : people) {
        const RomOffset tiles = Image.Append(person.Tiles);
        const RomOffset f = Image.Alloc(8);
        Image.Pointer(f, tiles);
        Image.U16(f + 4, static_cast<int>(person.Tiles.size()));
        Image.U16(f + 6, 0);
        frames.push_back(f);
        colors.push_back(Image.Append(PaletteBytes(person.Palette.data(), 16)));
    }
    const auto writeRecord = [&](int design, int tag, int slot) {
        const RomOffset r = Image.Alloc(36);
        Image.U16(r, 0xFFFF);
        Image.U16(r + 2, tag);
        Image.U16(r + 4, tag);
        Image.U16(r + 6, 256);
        Image.U16(r + 8, 16);
        Image.U16(r + 10, 32);
        Image.U8(r + 12, (slot & 0x0F) | (1 << 4));
        Image.U8(r + 13, 1);
        Image.U16(r + 14, 0);
        Image.Pointer(r + 16, dummy);
        Image.Pointer(r + 20, dummy);
        Image.Pointer(r + 24, dummy);
        Image.Pointer(r + 28, frames[static_cast<size_t>(design)]);
        Image.Pointer(r + 32, dummy);
        return r;
    };
    std::vector<RomOffset> records;
    for (int d = 0; d < designs; ++d)
        records.push_back(writeRecord(d, 0x1100 + paletteSlots[d % 6], paletteSlots[d % 6]));

    Out.SpriteCount = Family == GameFamily::RS ? 218 : Family == GameFamily::E ? 239 : 152;
    Out.SpriteTable = Image.Alloc(Out.SpriteCount * 4);
    Out.SpritePaletteTags.resize(static_cast<size_t>(Out.SpriteCount));
    for (int n = 0; n < Out.SpriteCount; ++n) {
        const int d = n % designs;
        RomOffset record = records[static_cast<size_t>(d)];
        Out.SpritePaletteTags[static_cast<size_t>(n)] = 0x1100 + paletteSlots[d % 6];
        for (const RomBuilder::SpritePicture& own : B.SpritePictures)
            if (own.Number == n) {
                record = writeRecord(d, own.PaletteTag, own.PaletteSlot);
                Out.SpritePaletteTags[static_cast<size_t>(n)] = own.PaletteTag;
            }
        Image.Pointer(Out.SpriteTable + n * 4, record);
    }

    // The overworld palette list: one entry per tag 0x1100 + i, then the end
    // tag. An entry no person uses gets colours of its own (colour c of
    // entry i is (i << 5) | c), so a picture drawn with the wrong entry
    // shows other colours.
    Out.SpritePaletteCount = Family == GameFamily::RS ? 27 : Family == GameFamily::E ? 35 : 18;
    Out.SpritePalettes = Image.Alloc((Out.SpritePaletteCount + 1) * 8);
    for (int i = 0; i < Out.SpritePaletteCount; ++i) {
        RomOffset palette = 0;
        for (int d = 0; d < designs; ++d)
            if (paletteSlots[d % 6] == i)
                palette = colors[static_cast<size_t>(d)];
        if (palette == 0) {
            std::array<uint16_t, 16> own{};
            for (int c = 0; c < 16; ++c)
                own[static_cast<size_t>(c)] = static_cast<uint16_t>((i << 5) | c);
            palette = Image.Append(PaletteBytes(own.data(), 16));
        }
        Image.Pointer(Out.SpritePalettes + i * 8, palette);
        Image.U16(Out.SpritePalettes + i * 8 + 4, 0x1100 + i);
        Image.U16(Out.SpritePalettes + i * 8 + 6, 0);
    }
    const RomOffset end = Out.SpritePalettes + Out.SpritePaletteCount * 8;
    Image.U32(end, 0);
    Image.U16(end + 4, 0x11FF);
    Image.U16(end + 6, 0);

    Out.SpritePalTags = Image.Alloc(20);
    for (int slot = 0; slot < 10; ++slot)
        Image.U16(Out.SpritePalTags + slot * 2, 0x1100 + slot);
    Out.SpritePalTagPlace = Image.Alloc(4);
    Image.Pointer(Out.SpritePalTagPlace, Out.SpritePalTags);

    // Special palettes: key tag -> the tag of the palette to use. The editor
    // reads 26 entries; behind the game's own come zeros, which match nothing.
    const int specials = Family == GameFamily::E ? 14 : 13;
    const RomOffset values = Image.Alloc(specials * 2);
    Out.SpecialPalettes = Image.Alloc(26 * 8);
    Image.Fill(Out.SpecialPalettes, 26 * 8, 0);
    for (int k = 0; k < specials; ++k) {
        Image.U16(values + k * 2, 0x1100 + k);
        Image.U32(Out.SpecialPalettes + k * 8, 0x1100 + k);
        Image.Pointer(Out.SpecialPalettes + k * 8 + 4, values + k * 2);
    }
    Targets.SpriteTable = Out.SpriteTable;
    Targets.SpritePalettes = Out.SpritePalettes;
    Targets.SpritePalTagPlace = Out.SpritePalTagPlace;
    Targets.SpecialPalettes = Out.SpecialPalettes;
}

void RomImageWriter::WriteScriptCommands() {
    const RomOffset callStd = WriteStdScripts();
    constexpr int commands = 0xD6;
    Out.ScriptCommandTable = Image.Alloc(commands * 4);
    for (int c = 0; c < commands; ++c)
        Image.Pointer(Out.ScriptCommandTable + c * 4,
                      (c == 43 ? Code.FlagCommandRoutine() : c == 9 ? callStd : Code.ScriptCommandStub()) + 1);
    Out.CheckFlagRoutine = Code.CheckFlagRoutine();
    Targets.ScriptCommandTable = Out.ScriptCommandTable;
}

RomOffset RomImageWriter::WriteStdScripts() {
    // What the std scripts do: obtain and find an item, the message boxes of
    // each kind, and for the rest a plain return. A message word of 0 shows
    // the text a loadword put into the script's first data slot.
    const QByteArray message = QByteArray::fromHex("670000000066");
    const QByteArray give = QByteArray::fromHex("440080018003");
    const QByteArray kinds[] = {
        give,                                                                // obtain item
        QByteArray::fromHex("6A5A") + give.chopped(1) + QByteArray::fromHex("6C03"), // find item
        QByteArray::fromHex("6A5A") + message + QByteArray::fromHex("6D6C03"),      // MSGBOX_NPC
        QByteArray::fromHex("69") + message + QByteArray::fromHex("6D6B03"),        // MSGBOX_SIGN
        message + QByteArray::fromHex("6D03"),                                      // MSGBOX_DEFAULT
        message + QByteArray::fromHex("6E140803"),                                  // MSGBOX_YESNO
        message + QByteArray::fromHex("6D6C03"),                                    // MSGBOX_AUTOCLOSE
    };
    const int count = Family == GameFamily::RS ? 8 : Family == GameFamily::E ? 11 : 10;
    std::vector<RomOffset> scripts;
    for (int n = 0; n < count; ++n)
        scripts.push_back(Image.Append(n < int(std::size(kinds)) ? kinds[n] : QByteArray::fromHex("03"), 1));
    Out.StdScriptTable = Image.Alloc(count * 4);
    for (int n = 0; n < count; ++n)
        Image.Pointer(Out.StdScriptTable + n * 4, scripts[size_t(n)]);
    // The callstd handler: read the number, look it up below the table's
    // end, call the script; its literal pool holds the table and its end.
    const RomOffset handler =
        Image.Append(QByteArray::fromHex("10B5041C00F000F800060449800D411804488142"
                                         "03D20968201C00F000F8002010BC02BC08470000"));
    const RomOffset pool = Image.Alloc(8);
    Image.Pointer(pool, Out.StdScriptTable);
    Image.Pointer(pool + 4, Out.StdScriptTable + count * 4);
    return handler;
}

void RomImageWriter::WriteScriptPieces() {
    // Every piece gets its place first, so that any piece can point at any other.
    for (const auto& [label, data] : B.ScriptPieces)
        Out.ScriptPieces[label] = Image.Append(data.Data, data.Align);
    for (const auto& [label, data] : B.ScriptPieces)
        for (const auto& [at, target] : data.Pointers)
            Image.Pointer(Out.ScriptPieces[label] + at, PieceAt(target));
}

RomOffset RomImageWriter::PieceAt(const QString& label) const {
    const auto found = Out.ScriptPieces.find(label);
    if (found == Out.ScriptPieces.end())
        throw std::invalid_argument("no script data of that label");
    return found->second;
}

// Turns a number as stored in header byte 0x14 into a table index: 0x5A in FRLG becomes 2. Numbers
// below the family's first name give a negative index, so callers check the range before using it.
int RomImageWriter::NameIndex(int number) const {
    return number - RomBuilder::FirstMapName(Family);
}

// The first map with this name, in bank and map order, decides the kind. A town listed before its
// houses thus stays a town. A name that no map uses also counts as a town.
RegionSquare::Kind RomImageWriter::SquareKind(int nameNumber) const {
    for (const auto& bank : B.Banks)
        for (const MapPlan& m : bank.Maps) {
            const int n = m.NameNumber < 0 ? RomBuilder::FirstMapName(Family) : m.NameNumber;
            if (n == nameNumber)
                return m.MapType == 3   ? RegionSquare::Route
                       : m.MapType == 4 ? RegionSquare::Cave
                                        : RegionSquare::Town;
        }
    return RegionSquare::Town;
}

void RomImageWriter::WriteMapNames() {
    const int count = RomBuilder::MapNameCount(Family);
    const int first = RomBuilder::FirstMapName(Family);
    const int gridWidth = IsFrlg(Family) ? 22 : 28;

    // Squares: the ones asked for, then one for every other name a map uses.
    for (const auto& p : B.RegionPositions)
        Squares[p.Name] = {p.X, p.Y};
    // Automatic squares stand three apart, six to a row, starting at (2, 2); the eighth name lands
    // on (5, 5). The row wraps at 15, so thirty names get different squares and the next starts
    // over at (2, 2).
    int automatic = 0;
    for (const auto& bank : B.Banks)
        for (const MapPlan& m : bank.Maps) {
            const int n = m.NameNumber < 0 ? first : m.NameNumber;
            if (Squares.count(n) || NameIndex(n) < 0 || NameIndex(n) >= count)
                continue;
            Squares[n] = {(2 + (automatic % 6) * 3) % gridWidth, (2 + (automatic / 6) * 3) % 15};
            ++automatic;
        }

    std::vector<RomOffset> strings;
    for (int i = 0; i < count; ++i) {
        // A name set as text replaces this default, and one set as raw bytes replaces both,
        // because that loop runs last.
        QByteArray name = EncodeWesternText(QString("PLACE %1").arg(i));
        for (const auto& [n, text] : B.MapNames)
            if (NameIndex(n) == i)
                name = EncodeWesternText(text);
        for (const auto& [n, bytes] : B.MapNameBytes)
            if (NameIndex(n) == i)
                name = bytes + '\xFF';
        strings.push_back(Image.Append(name, 1));
    }
    Out.NameCount = count;
    if (IsFrlg(Family)) {
        Out.NameTable = Image.Alloc(count * 4);
        for (int i = 0; i < count; ++i)
            Image.Pointer(Out.NameTable + i * 4, strings[static_cast<size_t>(i)]);
        Out.NamePositions = Image.Alloc(count * 4);
        Image.Fill(Out.NamePositions, count * 4, 0);
        // `Squares` may hold numbers outside the name table, since SetRegionPosition requests are
        // entered unchecked; the range test keeps them from being written outside the positions.
        for (const auto& [n, xy] : Squares)
            if (NameIndex(n) >= 0 && NameIndex(n) < count) {
                Image.U16(Out.NamePositions + NameIndex(n) * 4, xy.first);
                Image.U16(Out.NamePositions + NameIndex(n) * 4 + 2, xy.second);
            }
    } else {
        Out.NameTable = Image.Alloc(count * 8);
        for (int i = 0; i < count; ++i) {
            const RomOffset at = Out.NameTable + i * 8;
            // A name without a square still needs coordinates in its entry, so it gets a place by
            // index: entry 30 goes to x = 30 % 28 = 2, y = 1.
            const auto square = Squares.find(first + i);
            Image.U8(at, square != Squares.end() ? square->second.first : i % gridWidth);
            Image.U8(at + 1, square != Squares.end() ? square->second.second : (i / gridWidth) % 15);
            Image.U8(at + 2, 1);
            Image.U8(at + 3, 1);
            Image.Pointer(at + 4, strings[static_cast<size_t>(i)]);
        }
    }
    Targets.NameTable = Out.NameTable;
    Targets.NamePositions = Out.NamePositions;
}

// Needs `Squares` from WriteMapNames and the finished list in `Out.Maps`.
void RomImageWriter::WriteRegionMap() {
    const bool frlg = IsFrlg(Family);
    const int count = RomBuilder::MapNameCount(Family);
    const RegionMapArt& art = SampleRegionArt(Family);
    Out.RegionTiles = Image.Append(Lz77Compress(art.Tiles));
    // RS and E keep only the two palettes the game loads at palette 7; FRLG
    // its palettes from palette 0.
    Out.RegionPalettes = frlg ? Image.Append(PaletteBytes(art.Palettes.data(), 256))
                              : Image.Append(PaletteBytes(art.Palettes.data() + 7 * 16, 32));
    std::vector<RegionSquare> squares;
    for (const auto& [n, xy] : Squares)
        squares.push_back({xy.first, xy.second, SquareKind(n)});
    const int maps = frlg ? 4 : 1;
    const int width = frlg ? 22 : 28, height = 15;
    // The filler is the number just past the family's last name: 88 = 0x58, 213 = 0xD5, and 0x58 +
    // 109 = 0xC5 for FRLG. It must follow if a name count changes, or empty squares would show a
    // real name.
    const int empty = Family == GameFamily::RS ? 0x58 : Family == GameFamily::E ? 0xD5 : 0xC5;
    for (int m = 0; m < maps; ++m) {
        Out.RegionTileMaps.push_back(Image.Append(Lz77Compress(RegionTileMap(Family, squares, m))));
        // FRLG keeps a lower and an upper layer per map; the names sit on map 1's lower layer.
        const int layerBytes = width * height * (frlg ? 2 : 1);
        const RomOffset layer = Image.Alloc(layerBytes);
        Image.Fill(layer, layerBytes, static_cast<uint8_t>(empty));
        // Names go on the first map only, at y * width + x. Squares outside the grid are skipped,
        // as they would land in another row or past the layer.
        if (m == 0)
            for (const auto& [n, xy] : Squares)
                if (xy.first >= 0 && xy.first < width && xy.second >= 0 && xy.second < height)
                    Image.U8(layer + xy.second * width + xy.first, n);
        Out.RegionNameLayers.push_back(layer);
    }
    for (int m = 0; m < maps; ++m) {
        Targets.RegionNameLayers[static_cast<size_t>(m)] = Out.RegionNameLayers[static_cast<size_t>(m)];
        Targets.RegionTileMaps[static_cast<size_t>(m)] = Out.RegionTileMaps[static_cast<size_t>(m)];
    }
    Targets.RegionTiles = Out.RegionTiles;
    Targets.RegionPalettes = Out.RegionPalettes;

    // Fly values: bank, map and fly target of every name that has a fly position.
    Out.FlyValues = Image.Alloc(count * 3);
    Image.Fill(Out.FlyValues, count * 3, 0);
    // Counts every fly position, including those that get no entry here, so that the number
    // matches the order in WriteFlyTable. If one map has two positions and the next has one, their
    // names get targets 1 and 3.
    int heal = 0;
    for (const BuiltMap& map : Out.Maps)
        for (size_t k = 0; k < map.FlyEntries.size(); ++k) {
            ++heal;
            const MapPlan& plan = B.Banks[static_cast<size_t>(map.Bank)].Maps[static_cast<size_t>(map.Map)];
            const int index =
                NameIndex(plan.NameNumber < 0 ? RomBuilder::FirstMapName(Family) : plan.NameNumber);
            // A name takes the first position of its map; when several maps with fly positions
            // share a name, the last one stays.
            if (k == 0 && index >= 0 && index < count) {
                Image.U8(Out.FlyValues + index * 3, map.Bank);
                Image.U8(Out.FlyValues + index * 3 + 1, map.Map);
                Image.U8(Out.FlyValues + index * 3 + 2, heal);
            }
        }
    Targets.FlyValues = Out.FlyValues;

    if (frlg) {
        // Three lists of 30 name numbers: the islands of maps 2 to 4.
        Targets.IslandLists = Image.Alloc(90);
        Image.Fill(Targets.IslandLists, 90, static_cast<uint8_t>(empty));
        for (int list = 0; list < 3; ++list)
            for (int i = 0; i < 4; ++i)
                Image.U8(Targets.IslandLists + list * 30 + i, 0x8F + list * 4 + i);
        // Flags the scripts set for the region map: 17 of them, then the padding.
        Out.ScriptFlags = Image.Alloc(17 * 2 + 4);
        for (int i = 0; i < 17; ++i)
            Image.U16(Out.ScriptFlags + i * 2, 0x0890 + i);
        Image.U32(Out.ScriptFlags + 34, 0);
        Targets.ScriptFlags = Out.ScriptFlags;
    } else {
        // Secret bases: map number per group of ten ids.
        Out.SecretBaseMaps = Image.Alloc(20 * 4);
        Image.Fill(Out.SecretBaseMaps, 20 * 4, 0);
        const size_t bank = static_cast<size_t>(B.SecretBaseBank);
        // A bank number that does not exist, negative ones included after the cast, counts as
        // having no maps and leaves all the entries at 0.
        const int maps = bank < B.Banks.size() ? static_cast<int>(B.Banks[bank].Maps.size()) : 0;
        // The maps of the bank repeat over the twenty groups: with three maps, group 4 leads to
        // map 1.
        for (int k = 0; k < 20; ++k)
            Image.U8(Out.SecretBaseMaps + k * 4, maps > 0 ? k % maps : 0);
        Targets.SecretBaseBank = B.SecretBaseBank;
        Targets.SecretBaseMaps = Out.SecretBaseMaps;
    }
}

void RomImageWriter::WriteFlyTable() {
    int count = 0;
    for (const BuiltMap& map : Out.Maps)
        count += static_cast<int>(map.FlyEntries.size());
    // The extra 8 bytes hold the closing entry. The size comes from `FlyEntries`, while the loop
    // below runs over the plan's `FlyPositions`, so both must have the same length for each map or
    // the writes would leave the table.
    Out.FlyTable = Image.Alloc(count * 8 + 8);
    int e = 0;
    for (BuiltMap& map : Out.Maps) {
        const MapPlan& plan = B.Banks[static_cast<size_t>(map.Bank)].Maps[static_cast<size_t>(map.Map)];
        for (size_t k = 0; k < plan.FlyPositions.size(); ++k, ++e) {
            const RomOffset at = Out.FlyTable + e * 8;
            Image.U8(at, map.Bank);
            Image.U8(at + 1, map.Map);
            Image.U16(at + 2, plan.FlyPositions[k].X);
            Image.U16(at + 4, plan.FlyPositions[k].Y);
            Image.U16(at + 6, 0);
            map.FlyEntries[k] = at;
        }
    }
    // The data behind the table has a non-zero word at +6, so a walk ends there.
    Image.U32(Out.FlyTable + count * 8, 0);
    // Stored low byte first, this puts 0 at +4 and 0xFFFF at +6, where the real entries have 0.
    Image.U32(Out.FlyTable + count * 8 + 4, 0xFFFF0000u);
    Out.FlyCount = count;
    Targets.FlyTable = Out.FlyTable;
    // Fly targets count from 1: entry t lies t * 8 bytes from this pointer.
    Targets.FlyTargets = Out.FlyTable - 8;
    // Equals the number of entries because targets count from 1; with no fly positions it is 0.
    Targets.LastFlyTarget = count;
    Out.FlyTargets = Targets.FlyTargets;
}

RomOffset RomImageWriter::WriteText(const QString& text) {
    return Image.Append(EncodeWesternText(text), 1);
}

// Joins `before`, the load of the text and `after` into one script. Only 0F 00 and the pointer are
// added here, so the callstd that shows the text has to come from `after`, as does whatever ends
// the script.
RomOffset RomImageWriter::WriteScript(const QByteArray& before, const QString& text,
                                      const QByteArray& after) {
    // The text is appended before the script because the script contains its address. Offset 0 can
    // stand for no text, since the cartridge header lies there; the load command is then left out.
    const RomOffset message = text.isEmpty() ? 0 : WriteText(text);
    QByteArray script = before;
    if (message) {
        // loadpointer 0, text; callstd
        script.append(char(0x0F));
        script.append(char(0x00));
        const RomPointer p = ToRomPointer(message);
        // The pointer goes in low byte first: 0x08001234 becomes 34 12 00 08.
        for (int i = 0; i < 4; ++i)
            script.append(static_cast<char>((p >> (8 * i)) & 0xFF));
    }
    script.append(after);
    return Image.Append(script, 1);
}
