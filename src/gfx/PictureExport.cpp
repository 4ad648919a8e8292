#include "gfx/PictureExport.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"

#include <QFileInfo>
#include <QImage>

namespace {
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
    // Pictures are kept as RGB888, which the bitmap writer stores as 24 bits.
    const QImage rgb =
        picture.format() == QImage::Format_RGB888 ? picture : picture.convertToFormat(QImage::Format_RGB888);
    return rgb.save(path, png ? "PNG" : "BMP");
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
