#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "cli/CopyOption.h"
#include "cli/RomWriteTarget.h"
#include "maps/MapLayout.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "maps/MapResave.h"
#include "selection/CellPiece.h"
#include "selection/PieceEdits.h"
#include "selection/PieceTilesets.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {
std::optional<CellPiece> ReadPiece(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(file));
        return std::nullopt;
    }
    QString error;
    std::optional<CellPiece> piece = CellPiece::FromJson(in.readAll(), error);
    if (!piece)
        std::fprintf(stderr, "%s is not a piece of cells: %s; nothing was written\n", qPrintable(file),
                     qPrintable(error));
    return piece;
}
} // namespace

int RunPasteCommand(const QStringList& args) {
    QStringList rest = args;
    QString copy;
    bool xOk = false;
    bool yOk = false;
    const bool options = TakeCopyOption(rest, copy) && rest.size() == 5;
    const int x = options ? rest[2].toInt(&xOk) : 0;
    const int y = options ? rest[3].toInt(&yOk) : 0;
    if (!options || !xOk || !yOk) {
        std::fprintf(stderr,
                     "usage: tolbrek-cli paste ROM BANK.MAP X Y PIECE.json [--to COPY]\n"
                     "  puts the cells of PIECE (as the editor's clipboard holds them) into the map\n"
                     "  with their top-left corner on cell X, Y; what lies outside the map is cut off\n");
        return 2;
    }
    const std::optional<CellPiece> piece = ReadPiece(rest[4]);
    if (!piece)
        return 1;
    CliSession cli;
    return RomWriteTarget::Run(cli, rest[0], copy, [&] {
        Session& s = cli.S();
        MapRef ref;
        int status = 0;
        if (!cli.ExistingMap(rest[1], ref, status))
            return status;
        Maps::OpenMap(s, ref.Text());
        if (s.CurrentMapRef != ref.Text() || !MapResave::OpenedWhole(s)) {
            std::fprintf(stderr, "%s could not be read; nothing was written\n", qPrintable(ref.Text()));
            return 1;
        }
        const int differing = PieceTilesets::DifferingCells(s, *piece);
        if (differing > 0)
            std::fprintf(stderr,
                         "Warning: the piece comes from tilesets %d and %d, the map uses %d and %d; %d cells "
                         "show other blocks here\n",
                         piece->PrimaryTileset, piece->SecondaryTileset, s.LoadedMap.PrimaryTilesetNumber,
                         s.LoadedMap.SecondaryTilesetNumber, differing);
        const int written = PieceEdits::Paste(s, *piece, x, y, PieceEdits::PasteLayers::Both);
        if (written > 0 && !Maps::SaveCells(s)) {
            std::fprintf(stderr, "The cells of %s could not be written\n", qPrintable(ref.Text()));
            return 1;
        }
        QTextStream(stdout) << written << " cells of " << ref.Text() << " changed, "
                            << s.Rom.PendingChangedBytes() << " bytes changed\n";
        return 0;
    });
}
