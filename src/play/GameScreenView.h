#pragma once

#include <QImage>
#include <QWidget>

// The game's picture, as large as the widget allows while it keeps its
// aspect, on black; sharp pixels at every size.
class GameScreenView : public QWidget {
    Q_OBJECT
public:
    explicit GameScreenView(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return Shown; }
    QSize sizeHint() const override; // twice the game's screen

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage Shown;
};
