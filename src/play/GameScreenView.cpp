#include "play/GameScreenView.h"

#include "play/GameEngine.h"

#include <QPainter>

GameScreenView::GameScreenView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(GameEngine::ScreenWidth, GameEngine::ScreenHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GameScreenView::SetPicture(const QImage& picture) {
    Shown = picture;
    update();
}

QSize GameScreenView::sizeHint() const {
    return {2 * GameEngine::ScreenWidth, 2 * GameEngine::ScreenHeight};
}

void GameScreenView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (Shown.isNull())
        return;
    const QSize fitted = Shown.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, Shown);
}
