#include "undo/CellStep.h"

#include "app/Session.h"
#include "gfx/MapRenderer.h"
#include "undo/EditHistory.h"
#include "undo/StepNames.h"

namespace {
// Above this many cells drawing the whole map is as quick as cell by cell.
constexpr size_t RedrawWholeMapFrom = 256;
} // namespace

CellStep::CellStep(Session& session, const QString& text)
    : EditStep(session, EditArea::Cells, text), BaseText(text) {}

void CellStep::NameByCells() {
    setText(StepNames::WithCells(S, BaseText, int(Changes.size())));
}

void CellStep::Add(const Change& change) {
    // Position maps a cell index to its place in Changes, so each cell has one entry while
    // gathering. A block going from 5 to 7 and then from 7 to 9 is held as 5 to 9.
    const auto [at, added] = Position.try_emplace(change.Index, Changes.size());
    if (added) {
        Changes.push_back(change);
        return;
    }
    Change& known = Changes[at->second];
    known.NewBlock = change.NewBlock;
    known.NewPermission = change.NewPermission;
}

void CellStep::Restore(bool after) {
    // The lookup only serves gathering. Once it is cleared, Add no longer finds the cells already
    // held and would append them a second time.
    Position.clear();
    LoadedMap& m = S.LoadedMap;
    const int width = m.MapWidth;
    if (width == 0)
        return;
    QRect area;
    // The index splits into column and row: with width 20, index 45 is x 5, y 2. The united
    // rectangle spans all the changes and can include unchanged cells between them.
    for (const Change& c : Changes)
        area |= QRect(c.Index % width, c.Index / width, 1, 1);
    emit S.MapEdit.Signals.CellsChanging(area);
    const size_t room = std::min(m.CellBlocks.size(), m.CellPermissions.size());
    for (const Change& c : Changes) {
        // The cast turns a negative index into a huge one, so this single test rejects both ends.
        if (size_t(c.Index) >= room)
            continue;
        m.CellBlocks[size_t(c.Index)] = after ? c.NewBlock : c.OldBlock;
        m.CellPermissions[size_t(c.Index)] = after ? c.NewPermission : c.OldPermission;
    }
    if (Changes.size() >= RedrawWholeMapFrom) {
        InvalidateMapPicture(S);
        DrawMap(S);
        DrawPermissions(S, false);
    } else {
        for (const Change& c : Changes) {
            PaintMapCell(S, c.Index % width, c.Index / width);
            DrawPermissionCell(S, c.Index % width, c.Index / width);
        }
    }
    emit S.MapEdit.Signals.CellsChanged(area);
}

// The rectangle is clipped to the map: one starting at x -1 with width 3 keeps columns 0 and 1.
CellRecorder::CellRecorder(Session& session, const QString& text, const QRect& cells)
    : S(session), Text(text),
      Area(cells & QRect(0, 0, session.LoadedMap.MapWidth, session.LoadedMap.MapHeight)) {
    const LoadedMap& m = S.LoadedMap;
    // Inactive during a restore, so that undo and redo are not recorded as new edits. The size
    // tests keep the cell indexes below inside both vectors.
    Active = !S.History.IsRestoring() && !Area.isEmpty() && size_t(m.CellCount()) <= m.CellBlocks.size() &&
             size_t(m.CellCount()) <= m.CellPermissions.size();
    if (!Active)
        return;
    Blocks.reserve(size_t(Area.width()) * size_t(Area.height()));
    Permissions.reserve(Blocks.capacity());
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const size_t i = size_t(y) * m.MapWidth + size_t(x);
            Blocks.push_back(m.CellBlocks[i]);
            Permissions.push_back(m.CellPermissions[i]);
        }
}

CellRecorder::~CellRecorder() {
    if (!Active)
        return;
    const LoadedMap& m = S.LoadedMap;
    EditHistory& history = S.History;
    CellStep* stroke = history.OpenStroke();
    auto own = stroke ? nullptr : std::make_unique<CellStep>(S, Text);
    CellStep& step = stroke ? *stroke : *own;
    size_t k = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x, ++k) {
            const int i = y * m.MapWidth + x;
            const uint16_t block = m.CellBlocks[size_t(i)];
            const uint8_t permission = m.CellPermissions[size_t(i)];
            if (block != Blocks[k] || permission != Permissions[k])
                step.Add({i, Blocks[k], block, Permissions[k], permission});
        }
    if (own && !own->IsEmpty()) {
        own->NameByCells();
        history.Record(std::move(own));
    }
}
