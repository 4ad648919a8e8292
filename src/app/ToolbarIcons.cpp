#include "app/ToolbarIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
const QColor Outline(0x3A, 0x3A, 0x3A);
const QColor Paper(0xFA, 0xFA, 0xF4);
const QColor Folder(0xE8, 0xC0, 0x50);
const QColor FolderLight(0xF8, 0xDC, 0x80);
const QColor Blue(0x3C, 0x6E, 0xC0);
const QColor Green(0x3C, 0x9A, 0x48);
const QColor Orange(0xE0, 0x80, 0x28);

QPen Line(const QColor& colour, qreal width = 1.2) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its corner folded, 14 x 18 from (5, 3).
void DrawSheet(QPainter& g) {
    QPainterPath sheet;
    sheet.moveTo(5, 3);
    sheet.lineTo(14, 3);
    sheet.lineTo(19, 8);
    sheet.lineTo(19, 21);
    sheet.lineTo(5, 21);
    sheet.closeSubpath();
    g.setPen(Line(Outline));
    g.setBrush(Paper);
    g.drawPath(sheet);
    g.drawPolyline(QPolygonF({{14, 3}, {14, 8}, {19, 8}}));
}

// An arrow along the horizontal line y from x0 to x1 (pointing at x1).
void DrawArrow(QPainter& g, qreal x0, qreal x1, qreal y, const QColor& colour) {
    const qreal head = x1 > x0 ? -5 : 5;
    g.setPen(Line(colour, 3));
    g.drawLine(QPointF(x0, y), QPointF(x1 + head * 0.6, y));
    g.setPen(Line(colour, 1));
    g.setBrush(colour);
    g.drawPolygon(QPolygonF({{x1, y}, {x1 + head, y - 5}, {x1 + head, y + 5}}));
}

// A turning arrow: a half circle with its head at the left (mirrored for redo).
void DrawTurn(QPainter& g, bool mirrored) {
    if (mirrored) {
        g.translate(24, 0);
        g.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(7, 10);
    arc.arcTo(QRectF(7, 5, 12, 12), 180, -200);
    g.setPen(Line(Blue, 2.6));
    g.setBrush(Qt::NoBrush);
    g.drawPath(arc);
    g.setPen(Line(Blue, 1));
    g.setBrush(Blue);
    g.drawPolygon(QPolygonF({{2.5, 9}, {11.5, 9}, {7, 15}}));
}

void Draw(ToolbarIcon which, QPainter& g) {
    switch (which) {
    case ToolbarIcon::Open: {
        g.setPen(Line(Outline));
        g.setBrush(Folder);
        g.drawRect(QRectF(2.5, 5.5, 7, 3));
        g.drawRect(QRectF(2.5, 7.5, 17, 12));
        QPainterPath lid;
        lid.moveTo(6.5, 11.5);
        lid.lineTo(22.5, 11.5);
        lid.lineTo(19.5, 19.5);
        lid.lineTo(2.5, 19.5);
        lid.closeSubpath();
        g.setBrush(FolderLight);
        g.drawPath(lid);
        break;
    }
    case ToolbarIcon::Save:
        g.setPen(Line(Outline));
        g.setBrush(Blue);
        g.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 1.5, 1.5);
        g.setBrush(Paper);
        g.drawRect(QRectF(6.5, 3.5, 11, 7));
        g.setBrush(QColor(0xC8, 0xC8, 0xC8));
        g.drawRect(QRectF(7.5, 14.5, 9, 6));
        g.setBrush(Outline);
        g.drawRect(QRectF(9.5, 15.5, 2, 4));
        break;
    case ToolbarIcon::PreviousMap:
        DrawArrow(g, 20, 3, 12, Green);
        break;
    case ToolbarIcon::Undo:
        DrawTurn(g, false);
        break;
    case ToolbarIcon::Redo:
        DrawTurn(g, true);
        break;
    case ToolbarIcon::NewMap:
        DrawSheet(g);
        g.setPen(Line(Green, 3));
        g.drawLine(QPointF(17, 13), QPointF(17, 21));
        g.drawLine(QPointF(13, 17), QPointF(21, 17));
        break;
    case ToolbarIcon::InsertMap:
        DrawSheet(g);
        DrawArrow(g, 1, 14, 15, Orange);
        break;
    case ToolbarIcon::ShowSprites:
        g.setPen(Line(Outline));
        g.setBrush(QColor(0xF0, 0xC8, 0xA0));
        g.drawEllipse(QRectF(8, 2.5, 8, 8));
        g.setBrush(QColor(0xD0, 0x40, 0x38));
        g.drawRoundedRect(QRectF(6.5, 11.5, 11, 7), 2, 2);
        g.setBrush(Blue);
        g.drawRect(QRectF(8.5, 18.5, 3, 3));
        g.drawRect(QRectF(12.5, 18.5, 3, 3));
        break;
    case ToolbarIcon::Connections:
        g.setBrush(Qt::NoBrush);
        g.setPen(Line(Outline, 2.4));
        g.drawRoundedRect(QRectF(2.5, 8, 11, 8), 4, 4);
        g.setPen(Line(Blue, 2.4));
        g.drawRoundedRect(QRectF(10.5, 8, 11, 8), 4, 4);
        break;
    case ToolbarIcon::BlockEditor: {
        const QColor tiles[4] = {QColor(0x70, 0xB8, 0x58), QColor(0x58, 0x90, 0xD8), QColor(0xD8, 0xC0, 0x88),
                                 QColor(0xC0, 0x58, 0x48)};
        g.setPen(Line(Outline));
        for (int i = 0; i < 4; ++i) {
            g.setBrush(tiles[i]);
            g.drawRect(QRectF(3.5 + (i % 2) * 9, 3.5 + (i / 2) * 9, 8, 8));
        }
        break;
    }
    case ToolbarIcon::FindFreeSpace:
        g.setPen(Line(Outline, 3));
        g.drawLine(QPointF(14, 14), QPointF(21, 21));
        g.setPen(Line(Outline, 1.6));
        g.setBrush(QColor(0xD8, 0xEC, 0xF8));
        g.drawEllipse(QRectF(3, 3, 12, 12));
        break;
    case ToolbarIcon::WorldMap: {
        const QRectF globe(2.5, 2.5, 19, 19);
        g.setPen(Line(Outline));
        g.setBrush(QColor(0x58, 0x98, 0xD8));
        g.drawEllipse(globe);
        g.setPen(Qt::NoPen);
        g.setBrush(Green);
        g.drawEllipse(QRectF(5, 6, 7, 6));
        g.drawEllipse(QRectF(12, 12, 7, 7));
        g.setBrush(Qt::NoBrush);
        g.setPen(Line(QColor(0xFF, 0xFF, 0xFF, 0x90), 0.8));
        g.drawEllipse(QRectF(8, 2.5, 8, 19));
        g.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
        break;
    }
    case ToolbarIcon::Select:
        // A dashed frame.
        g.setPen(QPen(Outline, 1.6, Qt::DashLine));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(3.5, 4.5, 17, 15));
        break;
    case ToolbarIcon::PaintPermissions:
        // A block with a check mark: the permission comes along.
        g.setPen(Line(Outline));
        g.setBrush(QColor(0x88, 0xC8, 0x70));
        g.drawRect(QRectF(3.5, 3.5, 12, 12));
        g.setPen(Line(Blue, 2.6));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({{10, 15}, {14, 20}, {21, 9}}));
        break;
    case ToolbarIcon::Play:
        g.setPen(Line(Outline));
        g.setBrush(Green);
        g.drawPolygon(QPolygonF({{6, 3.5}, {20, 12}, {6, 20.5}}));
        break;
    case ToolbarIcon::About:
        g.setPen(Line(Outline));
        g.setBrush(Blue);
        g.drawEllipse(QRectF(2.5, 2.5, 19, 19));
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawEllipse(QRectF(10.5, 5.5, 3, 3));
        g.drawRoundedRect(QRectF(10.5, 10, 3, 9), 1, 1);
        break;
    }
}

QPixmap Render(ToolbarIcon which, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter g(&pixmap);
    g.setRenderHint(QPainter::Antialiasing);
    g.scale(side / 24.0, side / 24.0);
    Draw(which, g);
    return pixmap;
}

// Draws the picture at the size it is asked for, once for each size: the
// toolbar asks for one (its icon size times the screen's pixel ratio).
// What is drawn goes into an icon of pixmaps, which makes the disabled
// and other looks as for any icon.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(ToolbarIcon which) : Which(which) {}

    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        if (!DrawnSides.contains(side)) {
            DrawnSides.push_back(side);
            Drawn.addPixmap(Render(Which, side));
        }
        return Drawn.pixmap(QSize(side, side), mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

private:
    ToolbarIcon Which;
    QIcon Drawn;
    QList<int> DrawnSides;
};
} // namespace

QIcon MakeToolbarIcon(ToolbarIcon which) {
    return QIcon(new DrawnIconEngine(which));
}
