#pragma once

#include <QImage>
#include <QWidget>

class QScrollArea;

// Shows one picture at 1x, 2x or any whole scale and reports the mouse in
// picture pixels.
// The map, permission, event, block palette, permission palette, tileset and
// border views are all PictureViews.
//
// The view does not copy the picture: it shows the image it was given (owned
// by the session's pictures) and repaints when told to, so drawing one cell
// into a large picture costs only that cell's repaint.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // nullptr shows nothing and shrinks the view to 32 x 32 (a released picture).
    void SetPicture(const QImage* picture);
    const QImage* Picture() const { return Shown; }
    void SetDoubled(bool doubled);
    // Each picture pixel as a scale x scale square (1 to MaxScale).
    void SetScale(int scale);
    static constexpr int MaxScale = 8;
    bool IsDoubled() const { return Scale == 2; }
    int ShownScale() const { return Scale; }

    // After the picture changed: the whole of it (its size may be new too),
    // or only a rectangle in picture pixels.
    void Refresh();
    void RefreshArea(const QRect& pictureArea);

    // Picture pixel under a point of the view (rounded down, so points left
    // of or above the picture give negative pixels).
    QPoint PixelAt(const QPoint& viewPoint) const;

    QSize sizeHint() const override;

    // A scroll area named name that shows view at its own size, top left.
    static QScrollArea* InScrollArea(PictureView* view, const QString& name, QWidget* parent);

signals:
    void PicturePressed(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PictureMoved(const QPoint& pixel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void PictureReleased(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PictureDoubleClicked(const QPoint& pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FitSize();

    const QImage* Shown = nullptr;
    int Scale = 1;
};
