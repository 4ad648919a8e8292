#include "selection/CellPiece.h"

#include "maps/LoadedMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// A whole number in [low, high], or nothing.
std::optional<int> WholeNumber(const QJsonValue& value, int low, int high) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (d != double(int64_t(d)) || d < low || d > high)
        return std::nullopt;
    return int(d);
}
} // namespace

CellPiece CellPiece::FromMap(const LoadedMap& m, const QRect& area) {
    CellPiece piece;
    const QRect inside = area & QRect(0, 0, m.MapWidth, m.MapHeight);
    if (inside.isEmpty() || size_t(m.CellCount()) > m.CellBlocks.size() ||
        size_t(m.CellCount()) > m.CellPermissions.size())
        return piece;
    piece.Width = inside.width();
    piece.Height = inside.height();
    piece.PrimaryTileset = m.PrimaryTilesetNumber;
    piece.SecondaryTileset = m.SecondaryTilesetNumber;
    piece.Cells.reserve(size_t(piece.Width) * size_t(piece.Height));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            piece.Cells.push_back(m.Cell(y * m.MapWidth + x));
    return piece;
}

CellPiece CellPiece::FromGrid(const uint16_t* cells, int gridWidth, const QRect& area, int primary,
                              int secondary) {
    CellPiece piece;
    piece.Width = area.width();
    piece.Height = area.height();
    piece.PrimaryTileset = primary;
    piece.SecondaryTileset = secondary;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            piece.Cells.push_back(cells[y * gridWidth + x]);
    return piece;
}

CellPiece CellPiece::Flipped(bool horizontal) const {
    CellPiece out = *this;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            out.At(x, y) = horizontal ? At(Width - 1 - x, y) : At(x, Height - 1 - y);
    return out;
}

QByteArray CellPiece::ToJson() const {
    QJsonArray cells;
    for (const uint16_t cell : Cells)
        cells.append(int(cell));
    // The keys in the order the format names them, as a script author reads them.
    return "{\"width\": " + QByteArray::number(Width) + ", \"height\": " + QByteArray::number(Height) +
           ", \"cells\": " + QJsonDocument(cells).toJson(QJsonDocument::Compact) +
           ", \"primaryTileset\": " + QByteArray::number(PrimaryTileset) +
           ", \"secondaryTileset\": " + QByteArray::number(SecondaryTileset) + "}";
}

std::optional<CellPiece> CellPiece::FromJson(const QByteArray& json, QString& error) {
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = "not JSON: " + parse.errorString();
        return std::nullopt;
    }
    if (!doc.isObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    const std::optional<int> width = WholeNumber(o["width"], 1, MaxCells);
    const std::optional<int> height = WholeNumber(o["height"], 1, MaxCells);
    if (!width || !height || int64_t(*width) * *height > MaxCells) {
        error = QString("\"width\" and \"height\" must be whole numbers from 1 with at most %1 cells in all")
                    .arg(MaxCells);
        return std::nullopt;
    }
    const QJsonValue cellsValue = o["cells"];
    if (!cellsValue.isArray() || cellsValue.toArray().size() != qsizetype(*width) * *height) {
        error = QString("\"cells\" must be an array of width x height = %1 values").arg(*width * *height);
        return std::nullopt;
    }
    CellPiece piece;
    piece.Width = *width;
    piece.Height = *height;
    const QJsonArray cells = cellsValue.toArray();
    piece.Cells.reserve(size_t(cells.size()));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const std::optional<int> cell = WholeNumber(cells[i], 0, 0xFFFF);
        if (!cell) {
            error = QString("cell %1 is not a number from 0 to 65535").arg(i);
            return std::nullopt;
        }
        piece.Cells.push_back(uint16_t(*cell));
    }
    for (const auto& [key, target] : {std::pair{"primaryTileset", &piece.PrimaryTileset},
                                      std::pair{"secondaryTileset", &piece.SecondaryTileset}}) {
        if (!o.contains(key))
            continue; // a piece a script made without a pair: taken as numbers
        const std::optional<int> number = WholeNumber(o[key], -1, 0xFFFF);
        if (!number) {
            error = QString("\"%1\" must be a whole number (-1: not known)").arg(key);
            return std::nullopt;
        }
        *target = *number;
    }
    return piece;
}
