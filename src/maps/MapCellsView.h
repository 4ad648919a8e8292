#pragma once

#include <QImage>
#include <QScrollArea>

class Session;

// The open map as plain squares, each showing its block number: what the
// map page shows until the block pictures are drawn.
class MapCellsView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int CellPixels = 16;

    explicit MapCellsView(Session& session, QWidget* parent = nullptr);

    // Draws the open map's cells anew.
    void Refresh();
    const QImage& Picture() const { return Image; }

    // The squares of a map: width x height cells of CellPixels, the block
    // number in hex in each, shaded by the cell's movement permission.
    static QImage Draw(int width, int height, const std::vector<uint16_t>& blocks,
                       const std::vector<uint8_t>& permissions);

private:
    Session& S;
    QImage Image;
    class Canvas;
    Canvas* Surface = nullptr;
};
