#include "selection/PieceEdits.h"

#include "app/Session.h"
#include "gfx/MapGrid.h"
#include "gfx/MapRenderer.h"
#include "maps/MapCell.h"
#include "undo/BorderStep.h"
#include "undo/CellStep.h"
#include "undo/EditHistory.h"
#include "undo/StepNames.h"

#include <functional>

namespace PieceEdits {

namespace {
// The value of a cell after writing cell into it with these layers.
uint16_t Merge(uint16_t old, uint16_t cell, PasteLayers layers) {
    switch (layers) {
    case PasteLayers::Blocks:
        return MapCell::Pack(MapCell::BlockOf(cell), MapCell::PermissionOf(old));
    case PasteLayers::Permissions:
        return MapCell::Pack(MapCell::BlockOf(old), MapCell::PermissionOf(cell));
    case PasteLayers::Both:
        break;
    }
    return cell;
}

uint16_t Filled(uint16_t old, int block, int permission) {
    return MapCell::Pack(block, permission < 0 ? MapCell::PermissionOf(old) : permission);
}

// Changes the map cells of area (already within the map) through set, which
// gets a snapshot of the cells before and writes into the map: one undo
// step, and only the area drawn again.
int ChangeMap(Session& s, const QRect& area, const QString& step,
              const std::function<void(const std::vector<uint16_t>& before, LoadedMap& map)>& set) {
    LoadedMap& m = s.LoadedMap;
    if (area.isEmpty() || size_t(m.CellCount()) > m.CellBlocks.size() ||
        size_t(m.CellCount()) > m.CellPermissions.size())
        return 0;
    std::vector<uint16_t> before(size_t(m.CellCount()));
    for (int i = 0; i < m.CellCount(); ++i)
        before[size_t(i)] = m.Cell(i);
    int changed = 0;
    {
        const CellRecorder undo(s, step, area);
        emit s.MapEdit.Signals.CellsChanging(area);
        set(before, m);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const int i = y * m.MapWidth + x;
                if (m.Cell(i) == before[size_t(i)])
                    continue;
                ++changed;
                PaintMapCell(s, x, y);
                DrawPermissionCell(s, x, y);
            }
        if (changed > 0)
            s.MapChanged = true;
        emit s.MapEdit.Signals.CellsChanged(area);
    }
    return changed;
}

// The same for the border, as one border step.
int ChangeBorder(Session& s, const QString& step,
                 const std::function<void(const BorderStep::Cells& before, BorderStep::Cells& cells)>& set) {
    LoadedMap& m = s.LoadedMap;
    const BorderStep::Cells before = m.BorderCells;
    emit s.MapEdit.Signals.BorderChanging();
    set(before, m.BorderCells);
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != m.BorderCells[i] ? 1 : 0;
    if (changed > 0) {
        s.MapChanged = true;
        DrawBorder(s);
    }
    emit s.MapEdit.Signals.BorderChanged();
    if (changed > 0 && !s.History.IsRestoring())
        s.History.Record(std::make_unique<BorderStep>(s, step, before, m.BorderCells));
    return changed;
}

int BorderWidth(Session& s) {
    return GridOf(s.LoadedMap, s.Rom.Family).BorderWidth;
}
} // namespace

QRect Bounds(Session& s, bool border) {
    if (border) {
        const MapGrid grid = GridOf(s.LoadedMap, s.Rom.Family);
        return {0, 0, grid.BorderWidth, grid.BorderHeight};
    }
    return {0, 0, s.LoadedMap.MapWidth, s.LoadedMap.MapHeight};
}

CellPiece Take(Session& s, const QRect& area, bool border) {
    const LoadedMap& m = s.LoadedMap;
    if (!border)
        return CellPiece::FromMap(m, area);
    const QRect inside = area & Bounds(s, true);
    if (inside.isEmpty())
        return {};
    return CellPiece::FromGrid(m.BorderCells.data(), BorderWidth(s), inside, m.PrimaryTilesetNumber,
                               m.SecondaryTilesetNumber);
}

int Paste(Session& s, const CellPiece& piece, int x, int y, PasteLayers layers) {
    const QRect area = QRect(x, y, piece.Width, piece.Height) & Bounds(s, false);
    return ChangeMap(s, area, StepNames::Paste(s), [&](const std::vector<uint16_t>& before, LoadedMap& m) {
        for (int cy = area.top(); cy <= area.bottom(); ++cy)
            for (int cx = area.left(); cx <= area.right(); ++cx) {
                const int i = cy * m.MapWidth + cx;
                m.SetCell(i, Merge(before[size_t(i)], piece.At(cx - x, cy - y), layers));
            }
    });
}

int PasteIntoBorder(Session& s, const CellPiece& piece, int x, int y, PasteLayers layers) {
    const QRect area = QRect(x, y, piece.Width, piece.Height) & Bounds(s, true);
    const int width = BorderWidth(s);
    return ChangeBorder(s, StepNames::Paste(s),
                        [&](const BorderStep::Cells& before, BorderStep::Cells& cells) {
                            for (int cy = area.top(); cy <= area.bottom(); ++cy)
                                for (int cx = area.left(); cx <= area.right(); ++cx) {
                                    const size_t i = size_t(cy * width + cx);
                                    cells[i] = Merge(before[i], piece.At(cx - x, cy - y), layers);
                                }
                        });
}

int Fill(Session& s, const QRect& area, bool border, int block, int permission, const QString& step) {
    const QRect inside = area & Bounds(s, border);
    if (border) {
        const int width = BorderWidth(s);
        return ChangeBorder(s, step, [&](const BorderStep::Cells& before, BorderStep::Cells& cells) {
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    cells[size_t(y * width + x)] = Filled(before[size_t(y * width + x)], block, permission);
        });
    }
    return ChangeMap(s, inside, step, [&](const std::vector<uint16_t>& before, LoadedMap& m) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const int i = y * m.MapWidth + x;
                m.SetCell(i, Filled(before[size_t(i)], block, permission));
            }
    });
}

int Move(Session& s, const QRect& area, QPoint offset, bool copy, int block, int permission) {
    const QRect bounds = Bounds(s, false);
    const QRect from = area & bounds;
    const QRect to = from.translated(offset);
    if (from.isEmpty() || offset.isNull())
        return 0;
    const QRect touched = (from | to) & bounds;
    const QString step = copy ? StepNames::CopyMove(s) : StepNames::Move(s);
    return ChangeMap(s, touched, step, [&](const std::vector<uint16_t>& before, LoadedMap& m) {
        if (!copy)
            for (int y = from.top(); y <= from.bottom(); ++y)
                for (int x = from.left(); x <= from.right(); ++x) {
                    const int i = y * m.MapWidth + x;
                    m.SetCell(i, Filled(before[size_t(i)], block, permission));
                }
        const QRect landing = to & bounds;
        for (int y = landing.top(); y <= landing.bottom(); ++y)
            for (int x = landing.left(); x <= landing.right(); ++x) {
                const int source = (y - offset.y()) * m.MapWidth + (x - offset.x());
                m.SetCell(y * m.MapWidth + x, before[size_t(source)]);
            }
    });
}

int Flip(Session& s, const QRect& area, bool border, bool horizontal) {
    const QRect inside = area & Bounds(s, border);
    auto mirrored = [&](int x, int y) {
        return horizontal ? QPoint(inside.left() + inside.right() - x, y)
                          : QPoint(x, inside.top() + inside.bottom() - y);
    };
    if (border) {
        const int width = BorderWidth(s);
        return ChangeBorder(
            s, StepNames::Flip(s), [&](const BorderStep::Cells& before, BorderStep::Cells& cells) {
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    for (int x = inside.left(); x <= inside.right(); ++x) {
                        const QPoint from = mirrored(x, y);
                        cells[size_t(y * width + x)] = before[size_t(from.y() * width + from.x())];
                    }
            });
    }
    return ChangeMap(s, inside, StepNames::Flip(s), [&](const std::vector<uint16_t>& before, LoadedMap& m) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QPoint from = mirrored(x, y);
                m.SetCell(y * m.MapWidth + x, before[size_t(from.y() * m.MapWidth + from.x())]);
            }
    });
}

} // namespace PieceEdits
