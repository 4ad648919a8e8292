#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class PictureView;
class Session;

// Drawn over a picture view: the selection as a marching outline, the cells
// being moved or pasted where they would land, and the cells the block
// search marked. It covers the whole view and lets the mouse through.
class SelectionOverlayView : public QWidget {
    Q_OBJECT
public:
    enum class Shows { MapCells, PermissionCells, BorderCells };

    SelectionOverlayView(Session& session, PictureView* view, Shows shows);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();
    // The picture of the cells under way (a paste or a move), made when they
    // change and not on every frame of the outline.
    void UpdatePiecePicture();
    QRect OnView(const QRect& cells) const;
    bool HasOutline() const;

    Session& S;
    PictureView* View;
    Shows What;
    QTimer Marching;
    int DashOffset = 0;
    QImage PiecePicture;
    int PictureOf = -1; // the PieceNumber of what PiecePicture shows
    QRect PieceArea;    // the cells of PiecePicture, in cells
};
