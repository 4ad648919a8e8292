#include "maps/MapCellsView.h"

#include "app/Session.h"

#include <QFont>
#include <QPainter>

class MapCellsView::Canvas : public QWidget {
public:
    explicit Canvas(const QImage& image, QWidget* parent) : QWidget(parent), Image(image) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, Image);
    }

private:
    const QImage& Image;
};

MapCellsView::MapCellsView(Session& session, QWidget* parent) : QScrollArea(parent), S(session) {
    setObjectName("MapCellsView");
    Surface = new Canvas(Image, this);
    Surface->setObjectName("MapCellsCanvas");
    setWidget(Surface);
    setWidgetResizable(false);
}

QImage MapCellsView::Draw(int width, int height, const std::vector<uint16_t>& blocks,
                          const std::vector<uint8_t>& permissions) {
    QImage image(width * CellPixels, height * CellPixels, QImage::Format_RGB888);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(7);
    p.setFont(font);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            const int permission = i < permissions.size() ? permissions[i] : 0;
            const int block = i < blocks.size() ? blocks[i] : 0;
            // A light shade per permission keeps passable and blocked areas apart.
            const QColor fill = QColor::fromHsv((permission * 37) % 360, 40, 235);
            const QRect r(x * CellPixels, y * CellPixels, CellPixels, CellPixels);
            p.fillRect(r.adjusted(0, 0, -1, -1), fill);
            p.setPen(QColor(0x60, 0x60, 0x60));
            p.drawText(r, Qt::AlignCenter, QString::number(block, 16).toUpper());
        }
    return image;
}

void MapCellsView::Refresh() {
    const LoadedMap& m = S.LoadedMap;
    if (m.CellsRead)
        Image = Draw(m.MapWidth, m.MapHeight, m.CellBlocks, m.CellPermissions);
    else
        Image = QImage();
    Surface->resize(Image.size().isEmpty() ? QSize(1, 1) : Image.size());
    Surface->update();
}
