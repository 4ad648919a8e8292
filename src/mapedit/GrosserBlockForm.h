#pragma once

#include <QWidget>

class PictureView;
class Session;

// The enlarged view ("Grosser Block"): a small tool window that stays on
// top and shows the rectangle being dragged out, or the brush itself.
class TGrosserBlockFrom : public QWidget {
    Q_OBJECT
public:
    explicit TGrosserBlockFrom(Session& session, QWidget* parent = nullptr);

    // Shows the part of the map (or block palette) picture that the
    // rectangle being dragged covers.
    void ShowDragged(bool doubled);
    // Shows the brush drawn from its own cells; a brush of one cell hides
    // the window instead.
    void ShowBrush(bool permissionPage, bool doubled);

    PictureView* View() const { return Picture; }
    const QImage& Shown() const { return Image; }

signals:
    // The mouse was released over the view: it ends a map rectangle just as
    // releasing it over the map does.
    void Released();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowImage(QImage image, bool doubled);

    Session& S;
    QImage Image;
    PictureView* Picture = nullptr;
};
