#pragma once

#include "connections/NeighbourPictures.h"

#include <QWidget>
#include <vector>

class PictureView;

// Holds the map view and draws the connected maps around it. The map view
// itself stays as it is (its clicks, its pixels): the neighbours live in
// the frame around it, where a click opens the neighbour.
class NeighbourFrameView : public QWidget {
    Q_OBJECT
public:
    NeighbourFrameView(PictureView* mapView, QWidget* parent = nullptr);

    void SetNeighbours(std::vector<NeighbourPicture> pictures);
    void SetNeighboursShown(bool shown);
    // Where the map's top-left pixel lies in the frame (scaled like the view).
    QPoint MapOrigin() const;
    const std::vector<NeighbourPicture>& Neighbours() const { return Pictures; }

signals:
    // A click on a neighbour: its 0-based connection record.
    void NeighbourClicked(int record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Relayout();
    int Scale() const;

    PictureView* Map;
    std::vector<NeighbourPicture> Pictures;
    bool Shown = true;
    QPoint Origin; // in picture pixels, unscaled
};
