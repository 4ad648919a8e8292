#pragma once

#include <QImage>
#include <QString>

class Session;

// Map pictures written to files without the editor's window: what the
// command line's "render" and "render-all" do.
namespace MapPictureFiles {

// What a map picture holds besides the blocks.
struct Layers {
    bool Permissions = false; // the overlay of the movement permissions (weighted by the setting)
    bool Events = false;      // the events as the events page draws them with every kind shown
};

// The open map at 16 pixels per cell, without grid, with the layers asked for.
QImage RenderOpenMap(Session& session, const Layers& layers);

struct RenderAllResult {
    int Rendered = 0;
    int Failed = 0; // maps that could not be opened, have no cells, or could not be written
    qint64 Milliseconds = 0;
};

// Opens every map of the built map list in bank order and writes it as
// folder/bank.map.png. The map list must have been built.
RenderAllResult RenderAllMaps(Session& session, const QString& folder, const Layers& layers = {});

} // namespace MapPictureFiles
