#include "tiles/TilesetPicture.h"

#include "app/Session.h"
#include "gfx/TCompDaten.h"
#include "gfx/TGFX.h"
#include "gfx/TilePixels.h"
#include "gfx/TilesetLoader.h"
#include "maps/MapTables.h"
#include "rom/RomTransaction.h"
#include "tiles/TilesetShares.h"
#include "tiles/TilesetSide.h"
#include "tiles/TilesetWrites.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <memory>

namespace TilesetPicture {

namespace {
// 16 tiles of 8 pixels side by side.
constexpr int PictureWidth = 128;

// The decoder's own complaint about a blank stream was shown when the
// tileset was loaded; checking the stream again says nothing.
class QuietMessages : public Messages {
public:
    void ShowInfo(const QString&, QObject*) override {}
    void ShowError(const QString&, QObject*) override {}
    bool AskYesNo(const QString&, QObject*) override { return false; }
    Answer AskYesNoCancel(const QString&, QObject*) override { return Answer::Cancel; }
};

// The suffix alone decides, in either case of letters, whether Export writes an indexed PNG or a
// BMP.
bool IsPng(const QString& path) {
    return QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0;
}

// "Tileset3" becomes "Tileset3.dib". A suffix has to be there because PalettePathOf cuts off the
// last four characters.
QString WithDefaultExtension(const QString& name) {
    return QFileInfo(name).suffix().isEmpty() ? name + ".dib" : name;
}

QString PresetName(const TilesetSide& side) {
    return "Tileset" + QString::number(side.Number());
}

// The tiles a tileset holds in the ROM now, as its picture shows them: the
// plain tile area. Length is the stream's length when it decodes completely,
// -1 when it does not (a damaged stream's true end is unknown) and for plain
// tiles (which have no length of their own: the secret bases' lie back to
// back). Known is false for a damaged stream, whose tiles are not what the
// game shows.
struct StoredTiles {
    QByteArray Plain;
    int Length = -1;
    bool Known = false;
};
StoredTiles ReadStoredTiles(Session& s, const TilesetHeader& header, int area) {
    StoredTiles stored;
    const RomOffset offset = header.TilesPointer;
    if (!header.IsCompressed()) {
        stored.Plain = MapTables::QuietRead(s.Rom, offset, area);
        stored.Known = offset > 0;
        return stored;
    }
    TCompDaten codec;
    const int64_t left = int64_t(s.Rom.FileSize) - offset;
    if (offset <= 0 || left <= 4)
        return stored;
    const int count = static_cast<int>(std::min<int64_t>(left, TCompDaten::CompressedAreaSize));
    s.Rom.ReadBlock(offset, codec.Compressed.data(), count);
    codec.InputSize = count;
    QuietMessages quiet;
    if (codec.Lz77Decompress(quiet, s.Texts) != TCompDaten::Result::Complete)
        return stored;
    stored.Length = codec.CompressedSize;
    stored.Known = true;
    stored.Plain =
        QByteArray(reinterpret_cast<const char*>(codec.Plain.data()), std::min(codec.PlainSize, area));
    stored.Plain.append(QByteArray(area - stored.Plain.size(), '\0'));
    return stored;
}

struct Picture {
    QImage Rgb;         // the picture with one colour per colour number
    TPalette Numbering; // the colours of palette 0 that give the numbers
};

// A picture of the right size turned into one ImportBitmap reads: indexed
// pictures by their colour numbers, others by the colours of the ".pal"
// file. False, with the reason shown, when it does not fit.
bool Prepare(Session& s, const TilesetSide& side, QImageReader& reader, const QString& palettePath,
             Picture& out, QObject* owner) {
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        s.Msg.ShowError(QStringLiteral("TolbrekError(11): The File could not be open."), owner);
        return false;
    }
    const int maxHeight = side.ShareRows() * 8;
    if (image.width() != PictureWidth || image.height() % 8 != 0 || image.height() < 8 ||
        image.height() > maxHeight) {
        s.Msg.ShowError(
            s.Texts("BlockEditorForm", "130823",
                    "Das Bild muss 128 Pixel breit sein und eine durch 8 teilbare Höhe von höchstens "
                    "dieser Anzahl Pixel haben:") +
                " " + QString::number(maxHeight) + " (" + QString::number(image.width()) + " x " +
                QString::number(image.height()) + ")",
            owner);
        return false;
    }
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB) {
        const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
        int outside = 0;
        for (int y = 0; y < indexed.height(); ++y) {
            const uchar* line = indexed.constScanLine(y);
            for (int x = 0; x < indexed.width(); ++x)
                outside += line[x] >= 16;
        }
        if (outside > 0) {
            s.Msg.ShowError(s.Texts("BlockEditorForm", "130824",
                                    "So viele Pixel des Bildes haben eine Farbnummer über 15:") +
                                " " + QString::number(outside),
                            owner);
            return false;
        }
        // Each colour number gets a colour of its own, whatever the table
        // holds, so repeated colours keep their numbers.
        QImage numbered = indexed;
        QVector<QRgb> table(256, qRgb(0, 0, 0));
        for (int i = 0; i < 16; ++i) {
            table[i] = qRgb(i * 16, 0, 0);
            out.Numbering.Colors[size_t(i)] = MakeRgb(i * 16, 0, 0);
        }
        numbered.setColorTable(table);
        out.Rgb = numbered.convertToFormat(QImage::Format_RGB888);
        return true;
    }

    if (!QFileInfo::exists(palettePath)) {
        s.Msg.ShowError(
            s.Texts("BlockEditorForm", "130820", "Die Palettendatei fehlt.") + "\n\r" + palettePath, owner);
        return false;
    }
    if (!out.Numbering.LoadFromFile(s, palettePath, 0, 0))
        return false;
    out.Rgb = image.convertToFormat(QImage::Format_RGB888);
    int unmatched = 0;
    for (int y = 0; y < out.Rgb.height(); ++y) {
        const uint8_t* line = out.Rgb.constScanLine(y);
        for (int x = 0; x < out.Rgb.width(); ++x) {
            const RgbColor c = TilePixels::Get(line + x * 3);
            const auto begin = out.Numbering.Colors.begin();
            unmatched += std::none_of(begin, begin + 16, [c](RgbColor p) { return (p & 0xFFFFFF) == c; });
        }
    }
    if (unmatched > 0) {
        s.Msg.ShowError(
            s.Texts("BlockEditorForm", "130825", "So viele Pixel des Bildes haben keine Farbe der Palette:") +
                " " + QString::number(unmatched),
            owner);
        return false;
    }
    return true;
}

// A prepared picture as plain tiles in tiles (not compressed).
void MakePlainTiles(const Picture& picture, TGFX& tiles) {
    tiles.IsCompressed = false;
    tiles.TilesetBitmap = picture.Rgb;
    tiles.ImportBitmap(0, picture.Numbering);
}
} // namespace

// Counts on a dot and three letters at the end: "tiles.dib" gives "tiles.pal".
QString PalettePathOf(const QString& picturePath) {
    return picturePath.left(picturePath.size() - 4) + ".pal";
}

// Compares every pair among the palette's 16 colours. Two equal ones could not be told apart when
// a picture without colour numbers is read back.
bool HasRepeatedColor(Session& s, int palette) {
    const auto& colors = s.Gfx.Tilesets.MapPalette.Colors;
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j)
            if ((colors[size_t(palette * 16 + i)] & 0xFFFFFF) ==
                (colors[size_t(palette * 16 + j)] & 0xFFFFFF))
                return true;
    return false;
}

// Draws the tileset's own bitmap in the given palette in both cases. The indexed picture is then
// built from the tile data, so each pixel keeps its colour number even where two colours are
// equal.
QImage Render(Session& s, const TilesetSide& side, int palette, bool indexed) {
    TGFX& gfx = side.Gfx();
    const TPalette& colors = s.Gfx.Tilesets.MapPalette;
    gfx.DrawTileset(palette, colors);
    if (!indexed)
        return gfx.TilesetBitmap;
    QImage picture(gfx.TilesPerRow * 8, gfx.TileRows * 8, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (int i = 0; i < 16; ++i) {
        const RgbColor c = colors.Colors[size_t(palette * 16 + i)];
        table << qRgb(RgbRed(c), RgbGreen(c), RgbBlue(c));
    }
    picture.setColorTable(table);
    for (int row = 0; row < gfx.TileRows; ++row)
        for (int column = 0; column < gfx.TilesPerRow; ++column) {
            // Tiles run row by row: with 16 tiles in a row, row 2 and column 3 is tile 35.
            const auto tile = gfx.TileBytes(row * gfx.TilesPerRow + column);
            for (int y = 0; y < 8; ++y) {
                uchar* line = picture.scanLine(row * 8 + y) + column * 8;
                for (int x = 0; x < 8; ++x)
                    line[x] = static_cast<uchar>(
                        TilePixels::Number(tile.empty() ? nullptr : tile.data(), 4, x, y) & 15);
            }
        }
    return picture;
}

bool Export(Session& s, const TilesetSide& side, int palette, const QString& path, QObject* owner) {
    const bool indexed = IsPng(path);
    // A PNG stores the colour numbers, so repeated colours do no harm there and the check is
    // skipped.
    if (!indexed && HasRepeatedColor(s, palette)) {
        s.Msg.ShowError(
            side.IsPrimary()
                ? s.Texts("BlockEditorForm", "130810",
                          "Export mit dieser Palette nicht möglich, doppelte Farbe in der Palette.")
                : s.Texts("BlockEditorForm", "130810",
                          "Export mit dieser Paltte nicht möglich, doppelte Farbe in der Palette."),
            owner);
        return false;
    }
    const QImage picture = Render(s, side, palette, indexed);
    // The format is given by name, so a path with any suffix other than "png" gets BMP content.
    if (picture.isNull() || !picture.save(path, indexed ? "PNG" : "BMP")) {
        s.Msg.ShowError(s.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."), owner);
        return false;
    }
    // The palette file is written after the picture, so false here can also mean that the picture
    // was saved but its palette was not.
    return s.Gfx.Tilesets.MapPalette.SaveToFile(s, PalettePathOf(path), palette, palette);
}

bool ExportWithDialog(Session& s, bool primary, int palette, QObject* owner) {
    const TilesetSide side(s, primary);
    const QString name = s.Ask.SaveFileName(PresetName(side), FileFilter(), owner);
    // An empty name means that no file was chosen; nothing is written.
    if (name.isEmpty())
        return false;
    return Export(s, side, palette, WithDefaultExtension(name), owner);
}

bool ReadPicture(Session& s, const TilesetSide& side, const QString& path, TGFX& tiles, QObject* owner) {
    QImageReader reader(path);
    Picture picture;
    if (!Prepare(s, side, reader, PalettePathOf(path), picture, owner))
        return false;
    MakePlainTiles(picture, tiles);
    tiles.Compress();
    return true;
}

bool Import(Session& s, const TilesetSide& side, const QString& path, QObject* owner) {
    QImageReader reader(path);
    return Import(s, side, reader, PalettePathOf(path), owner);
}

bool Import(Session& s, const TilesetSide& side, QImageReader& reader, const QString& palettePath,
            QObject* owner) {
    RomTransaction action(s.Rom);
    if (side.HeaderOffset() == 0)
        return false;
    Picture picture;
    if (!Prepare(s, side, reader, palettePath, picture, owner))
        return false;
    // The new tiles are made apart from the loaded ones: until they are
    // written, the tileset keeps its own tiles, numbers and size.
    auto fresh = std::make_unique<TGFX>();
    MakePlainTiles(picture, *fresh);

    TilesetHeader& header = side.HeaderCopy();
    const int area = side.Gfx().TileArea();
    const StoredTiles stored = ReadStoredTiles(s, header, area);
    // A picture that shows the tiles the tileset has (the one just exported)
    // leaves the ROM as it is: the stream is not made again, nothing moves.
    if (stored.Known && std::equal(fresh->TileData.begin(), fresh->TileData.begin() + area,
                                   reinterpret_cast<const uint8_t*>(stored.Plain.constData()))) {
        s.Msg.ShowInfo(s.Texts("BlockEditorForm", "130826",
                               "Das Bild zeigt dieselben Tiles wie das Tileset: nichts geschrieben."),
                       owner);
        return true;
    }
    fresh->Compress();
    const int length = fresh->DataSize;

    const RomOffset old = header.TilesPointer;
    const int oldLength = stored.Length;
    const bool shared = !TilesetShares::OthersUsing(s, side.HeaderOffset(), TilesetShares::Part::Tiles, old,
                                                    std::max(oldLength, 1))
                             .empty();
    RomOffset target = old;
    if (oldLength < 0 || shared || length > oldLength) {
        if (!TilesetWrites::AskForAlignedOffset(
                s, length, TilesetWrites::TileAlignment, target,
                s.Texts("BlockEditorForm", "130821", "Neuer TilesetBild Offset"),
                s.Texts("BlockEditorForm", "130822", "TilesetBild ändern abgebrochen!"), owner))
            return false;
    }
    s.Rom.WriteBlock(fresh->TileData.data(), target, length);
    // Only a stream of known length that no other tileset uses is freed: the
    // whole of it when the new one went elsewhere, else what the shorter new
    // one left of it.
    if (oldLength > 0 && !shared) {
        const int kept = target == old ? length : 0;
        if (oldLength > kept)
            s.Rom.FillBlock(old + kept, s.Rom.FreeSpaceByte, oldLength - kept);
    }
    const bool moved = target != old || !header.IsCompressed();
    header.TilesPointer = target;
    header.Compressed = 1;

    TGFX& gfx = side.Gfx();
    std::copy_n(fresh->TileData.begin(), length, gfx.TileData.begin());
    gfx.DataSize = length;
    gfx.IsCompressed = true;
    gfx.Decompress(s.Msg, s.Texts);
    // A stream rewritten where it was leaves the header as it is.
    if (moved)
        WriteTilesetHeaders(s);
    TilesetWrites::ReloadBlocks(s);
    return true;
}

// The suggested name is the one the export dialog suggests, so a picture saved under it is quickly
// found again.
bool ImportWithDialog(Session& s, bool primary, QObject* owner) {
    const TilesetSide side(s, primary);
    const QString name = s.Ask.OpenFileName(PresetName(side), FileFilter(), owner);
    if (name.isEmpty())
        return false;
    return Import(s, side, name, owner);
}

const QString& FileFilter() {
    // Each entry is a description and its pattern, parted by bars; the same text serves the open
    // and the save dialog.
    static const QString filter = "Device Intependent Bitmap (*.dib)|*.dib|Portable Network Graphics "
                                  "(*.png)|*.png|All files (*.*)|*.*";
    return filter;
}

} // namespace TilesetPicture
