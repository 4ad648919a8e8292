#include "selection/PieceClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace PieceClipboard {

void Put(const CellPiece& piece, const QImage& picture) {
    auto* data = new QMimeData;
    const QByteArray json = piece.ToJson();
    data->setData(CellPiece::MimeType, json);
    data->setText(QString::fromUtf8(json));
    if (!picture.isNull())
        data->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<CellPiece> Take(QString& error) {
    error.clear();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    if (data->hasFormat(CellPiece::MimeType))
        return CellPiece::FromJson(data->data(CellPiece::MimeType), error);
    if (!data->hasText())
        return std::nullopt;
    return CellPiece::FromJson(data->text().toUtf8(), error);
}

} // namespace PieceClipboard
