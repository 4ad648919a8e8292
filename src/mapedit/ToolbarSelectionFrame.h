#pragma once

#include <QFrame>

class QToolBar;

// The selection frame of the toolbar pictures (Img_Auswahl): it sits 2
// pixels left of the picture under the mouse while the mouse is within
// pixels 3 to 29 of it, sunken while a button is held, and disappears when
// the mouse is over the bare toolbar.
class ToolbarSelectionFrame : public QFrame {
    Q_OBJECT
public:
    explicit ToolbarSelectionFrame(QToolBar* toolbar);

    static ToolbarSelectionFrame* InstallOn(QToolBar* toolbar);

    // The frame's answer to the mouse at pos (in the picture's coordinates)
    // over a picture.
    void MouseOverPicture(QWidget* picture, const QPoint& pos, bool pressed);
    void MouseOverToolbar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QWidget* picture);

    QToolBar* Bar;
};
