#include "mapedit/MapViewMenus.h"

#include "app/Session.h"
#include "gfx/BlockPalette.h"
#include "gfx/MapRenderer.h"
#include "gfx/ViewSettings.h"
#include "rom/Errors.h"

#include <QLocale>
#include <cmath>

namespace MapViewMenus {

namespace {
QString InvalidInput(Session& s) {
    return s.Texts("Allgemein", "44", "Ungültige Eingabe");
}
} // namespace

void ApplyGrid(Session& s, bool mapPageShown) {
    InvalidateMapPicture(s);
    // The palette is drawn on any page: no later event would bring its grid
    // up to date, while the map picture is drawn when a map page is entered.
    if (s.Gfx.Tilesets.BlockCount > 0)
        DrawBlockPalette(s);
    if (mapPageShown && s.Gfx.Pictures.MapPictureDrawn()) {
        DrawMap(s);
        DrawPermissions(s, false);
    }
    emit s.MapEdit.Signals.GridChanged();
}

bool ChangeBlockPaletteWidth(Session& s, QObject* owner) {
    QString value = QString::number(ViewSettings::BlocksPerRow(s));
    if (!s.Ask.InputText(s.Texts("Allgemein", "45", "Einstellung BlockPaletteBreite ändern"),
                         s.Texts("Allgemein", "46",
                                 "Bitte geben  Sie eine neue Breite an, in welcher dieBlockPalette angezeigt "
                                 "werden soll."),
                         value, owner))
        return false;
    bool ok = false;
    const int width = value.trimmed().toInt(&ok, 10);
    if (!ok)
        throw ConversionError(("'" + value + "' is not a valid integer value").toStdString());
    if (width < 1) {
        // No palette can be laid out with fewer than one block per row.
        s.Msg.ShowError(InvalidInput(s), owner);
        return false;
    }
    s.Profile.WriteSetting("BlockPaletteBreite", width);
    DrawBlockPalette(s);
    return true;
}

double ParseTransparency(const QString& text) {
    bool ok = false;
    double value = QLocale::system().toDouble(text.trimmed(), &ok);
    if (!ok)
        // A point is accepted too, whatever the system writes.
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(value) || value < 0.0 || value > 1.0)
        return -1.0;
    return value;
}

bool ChangeTransparency(Session& s, QObject* owner) {
    QString value = QLocale::system().toString(ViewSettings::PermissionWeight(s));
    if (!s.Ask.InputText(
            s.Texts("Menue", "1217", "Geh Daten Transparenz"),
            s.Texts("Menue", "12170", "Wie stark soll die Transparenz sein? (Wert zwischen 1.0 und 0.0)"),
            value, owner))
        return false;
    const double weight = ParseTransparency(value);
    if (weight < 0.0) {
        s.Msg.ShowError(InvalidInput(s), owner);
        return false;
    }
    s.Profile.WriteSetting("GehDataTrasparenz", weight);
    DrawPermissions(s, false);
    return true;
}

} // namespace MapViewMenus
