#include "gfx/MapPictureFiles.h"

#include "app/Session.h"
#include "events/EventCanvas.h"
#include "gfx/MapRenderer.h"
#include "gfx/PictureExport.h"
#include "gfx/PictureWriterPool.h"
#include "gfx/ViewSettings.h"
#include "maps/MapOpening.h"

#include <QDir>
#include <QElapsedTimer>

namespace MapPictureFiles {

QImage RenderOpenMap(Session& s, const Layers& layers) {
    const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
    QImage picture;
    MapRender::RenderMap(picture, grid, s.Gfx.Tilesets, false);
    if (layers.Permissions) {
        QImage overlay;
        MapRender::RenderPermissions(overlay, picture, grid, PermissionPalette(s),
                                     ViewSettings::PermissionWeight(s));
        picture = overlay;
    }
    if (layers.Events && !picture.isNull() && s.LoadedMap.Events.AreaShown) {
        // People as their pictures and the marks of every other kind; no
        // frame, since nothing is selected in a file.
        picture = picture.convertToFormat(QImage::Format_RGB888);
        EventCanvas::DrawEvents(s, picture, {true, false, false, false});
    }
    return picture;
}

RenderAllResult RenderAllMaps(Session& s, const QString& folder, const Layers& layers) {
    RenderAllResult result;
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(folder);
    // Maps are opened and drawn one after the other (they share the
    // session); their pictures are encoded on every core meanwhile.
    PictureWriterPool writers(SaveCompactPng);
    int queued = 0;
    for (int bank = 0; bank < s.BankCount; ++bank)
        for (int map = 0; map < s.MapCount[size_t(bank)]; ++map) {
            const QString ref = QString::number(bank) + "." + QString::number(map);
            Maps::OpenMap(s, ref);
            // A map without readable cells has no picture of its own.
            const bool opened =
                s.CurrentMapRef == ref && s.LoadedMap.HeaderOffset != 0 && s.LoadedMap.CellsRead;
            QImage picture = opened ? RenderOpenMap(s, layers) : QImage();
            if (picture.isNull()) {
                ++result.Failed;
                continue;
            }
            writers.Add(std::move(picture), folder + "/" + ref + ".png");
            ++queued;
        }
    const int notWritten = writers.Finish();
    result.Rendered = queued - notWritten;
    result.Failed += notWritten;
    result.Milliseconds = timer.elapsed();
    return result;
}

} // namespace MapPictureFiles
