#include "gfx/PictureExport.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace {
// The PNG writer's quality setting for zlib's fastest compressing level (1;
// from 90 on it stores the data uncompressed): a map picture is mostly runs
// of repeated blocks, which even that level packs well.
constexpr int FastPngQuality = 80;

// Writes the whole picture to a temporary file and renames it to path only
// when everything was written.
bool WriteWhole(const QImage& picture, const QString& path, const char* format, int quality = -1) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// The picture with a colour table, or a null picture when it has more than
// 256 colours. Colours are looked up in a small open hash table; the pixels
// of a map come in long runs of one colour, so the last colour is tried first.
QImage ToIndexed(const QImage& rgb) {
    constexpr uint32_t Slots = 1024;
    constexpr uint32_t Empty = 0xFFFFFFFF;
    std::vector<uint32_t> keys(Slots, Empty);
    std::vector<uint8_t> values(Slots, 0);
    QList<QRgb> colors;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return {};
    uint32_t lastKey = Empty;
    uint8_t lastIndex = 0;
    // The sizes once: they are calls into the library, not inlined.
    const int width = rgb.width();
    const int height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgb.constScanLine(y);
        uint8_t* out = indexed.scanLine(y);
        for (int x = 0; x < width; ++x, in += 3) {
            const uint32_t key = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
            if (key != lastKey) {
                uint32_t slot = (key * 2654435761u) >> 22;
                while (keys[slot] != Empty && keys[slot] != key)
                    slot = (slot + 1) & (Slots - 1);
                if (keys[slot] == Empty) {
                    if (colors.size() == 256)
                        return {};
                    keys[slot] = key;
                    values[slot] = uint8_t(colors.size());
                    colors.append(qRgb(in[0], in[1], in[2]));
                }
                lastKey = key;
                lastIndex = values[slot];
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(colors);
    return indexed;
}

// The dialog's default extension: a name given without one is a DIB.
QString WithDefaultExtension(const QString& name) {
    return QFileInfo(name).suffix().isEmpty() ? name + ".DIB" : name;
}

bool SaveWithDialog(Session& s, const QImage& picture, const QString& filter) {
    const QString name = s.Ask.SaveFileName(QString(), filter);
    if (name.isEmpty())
        return false;
    if (SavePictureFile(picture, WithDefaultExtension(name)))
        return true;
    s.Msg.ShowError(s.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."));
    return false;
}
} // namespace

bool SavePictureFile(const QImage& picture, const QString& path) {
    if (picture.isNull())
        return false;
    const bool png = QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0;
    if (png && std::max(picture.width(), picture.height()) > PngSideLimit)
        return false;
    // Pictures are kept as RGB888, which the bitmap writer stores as 24 bits.
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    return WriteWhole(rgb, path, png ? "PNG" : "BMP");
}

bool SaveCompactPng(const QImage& picture, const QString& path) {
    if (picture.isNull() || std::max(picture.width(), picture.height()) > PngSideLimit)
        return false;
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    const QImage indexed = ToIndexed(rgb);
    return WriteWhole(indexed.isNull() ? rgb : indexed, path, "PNG", FastPngQuality);
}

const QString& MapPictureFilter() {
    static const QString filter = "Device Intependent Bitmap (*.DIB)|*.DIB|Portable Network Graphics "
                                  "(*.png)|*.png|All files (*.*)|*.*";
    return filter;
}

const QString& BlockPalettePictureFilter() {
    static const QString filter = "Device Intependent Bitmap (*.DIB)|*.DIB|Portable Network Graphics "
                                  "(*.png)|*.png|Alle Dateien (*.*)|*.*";
    return filter;
}

bool SaveMapPicture(Session& s) {
    return SaveWithDialog(s, s.Gfx.Pictures.MapPicture, MapPictureFilter());
}

bool SaveEventPicture(Session& s) {
    return SaveWithDialog(s, s.Gfx.Pictures.EventPicture, MapPictureFilter());
}

bool SaveBlockPalettePicture(Session& s) {
    UnmarkSelectedBlock(s);
    const bool saved = SaveWithDialog(s, s.Gfx.Pictures.BlockPalette, BlockPalettePictureFilter());
    MarkSelectedBlock(s);
    return saved;
}
