#include "selection/SelectionCommands.h"

#include "app/Session.h"
#include "maps/MapHooks.h"
#include "selection/PieceClipboard.h"
#include "selection/PiecePicture.h"
#include "selection/PieceTilesets.h"
#include "undo/StepNames.h"

#include <algorithm>

namespace SelectionCommands {

namespace {
constexpr const char* Section = "Auswahl";

CellSelectionState& State(Session& s) {
    return s.CellSelection;
}

void Changed(Session& s) {
    emit State(s).Signals.Changed();
}

void Note(Session& s, const QString& text) {
    MapHooks::Call(s.MapUi.SetStatus, 1, text);
}

// The selection cut to what the map or border holds now (the map may have
// been resized or another one opened since).
QRect Selected(Session& s) {
    const CellSelectionState& c = State(s);
    return c.Area & PieceEdits::Bounds(s, c.OnBorder);
}

bool HasMap(Session& s) {
    return s.LoadedMap.HeaderOffset != 0 && s.LoadedMap.CellsRead;
}

int EmptiedPermission(Session& s) {
    return ClearsPermissions(s) ? 0 : -1;
}
} // namespace

PieceEdits::PasteLayers PasteLayers(Session& s) {
    const int value = s.Profile.ReadProfileInt("EinfuegenEbenen", ProfileSectionKind::Settings, 0);
    return value >= 0 && value <= 2 ? PieceEdits::PasteLayers(value) : PieceEdits::PasteLayers::Both;
}

void SetPasteLayers(Session& s, PieceEdits::PasteLayers layers) {
    s.Profile.WriteSetting("EinfuegenEbenen", int(layers));
}

bool ClearsPermissions(Session& s) {
    return s.Profile.ReadProfileBool("AusschneidenGehDatenLeeren", ProfileSectionKind::Settings, false);
}

void SetToolOn(Session& s, bool on) {
    CellSelectionState& c = State(s);
    if (c.ToolOn == on)
        return;
    c.ToolOn = on;
    c.Dragging = CellSelectionState::Drag::None;
    emit c.Signals.ToolSwitched(on);
    Changed(s);
}

void Select(Session& s, const QRect& area, bool border) {
    CellSelectionState& c = State(s);
    c.OnBorder = border;
    c.Area = area & PieceEdits::Bounds(s, border);
    c.Marked.clear();
    Changed(s);
}

void SelectAll(Session& s) {
    if (HasMap(s))
        Select(s, PieceEdits::Bounds(s, false), false);
}

void Cancel(Session& s) {
    CellSelectionState& c = State(s);
    if (c.Pasting) {
        c.Pasting.reset();
    } else {
        c.Area = {};
        c.Marked.clear();
    }
    c.Dragging = CellSelectionState::Drag::None;
    Changed(s);
}

void Reset(Session& s) {
    CellSelectionState& c = State(s);
    c.Pasting.reset();
    c.Area = {};
    c.OnBorder = false;
    c.Marked.clear();
    c.Dragging = CellSelectionState::Drag::None;
    Changed(s);
}

CellPiece SelectedPiece(Session& s) {
    const QRect area = Selected(s);
    if (area.isEmpty() || !HasMap(s))
        return {};
    return PieceEdits::Take(s, area, State(s).OnBorder);
}

bool Copy(Session& s) {
    const CellPiece piece = SelectedPiece(s);
    if (piece.IsEmpty())
        return false;
    PieceClipboard::Put(piece, PiecePicture::Render(s, piece, false));
    Note(s, s.Texts(Section, "1", "%1 x %2 Blöcke kopiert.").arg(piece.Width).arg(piece.Height));
    return true;
}

bool Cut(Session& s) {
    if (!Copy(s))
        return false;
    PieceEdits::Fill(s, Selected(s), State(s).OnBorder, s.Gfx.Selection.SelectedBlock, EmptiedPermission(s),
                     StepNames::Cut(s));
    return true;
}

bool Delete(Session& s) {
    const QRect area = Selected(s);
    if (area.isEmpty() || !HasMap(s))
        return false;
    PieceEdits::Fill(s, area, State(s).OnBorder, s.Gfx.Selection.SelectedBlock, EmptiedPermission(s),
                     StepNames::Delete(s));
    return true;
}

bool Flip(Session& s, bool horizontal) {
    const QRect area = Selected(s);
    if (area.isEmpty() || !HasMap(s))
        return false;
    PieceEdits::Flip(s, area, State(s).OnBorder, horizontal);
    CellSelectionState& c = State(s);
    if (!c.FlipNoteShown) {
        c.FlipNoteShown = true;
        Note(s, s.Texts(Section, "2",
                        "Gespiegelt wird die Reihenfolge der Blöcke; die Blöcke selbst bleiben, wie sie sind "
                        "(das Spiel kennt keine gespiegelten Blöcke)."));
    }
    return true;
}

QString DifferingText(Session& s, int cells) {
    if (cells <= 0)
        return {};
    return s
        .Texts(Section, "3",
               "Achtung: das Stück stammt von anderen Tilesets; %1 Felder zeigen mit den Tilesets dieser "
               "Map andere Blöcke.")
        .arg(cells);
}

void BeginPaste(Session& s, const CellPiece& piece) {
    if (piece.IsEmpty() || !HasMap(s))
        return;
    CellSelectionState& c = State(s);
    const QString warning = DifferingText(s, PieceTilesets::DifferingCells(s, piece));
    if (!warning.isEmpty())
        Note(s, warning);
    if (c.OnBorder && !Selected(s).isEmpty()) {
        const QPoint at = Selected(s).topLeft();
        PieceEdits::PasteIntoBorder(s, piece, at.x(), at.y(), PasteLayers(s));
        Select(s, QRect(at, QSize(piece.Width, piece.Height)), true);
        return;
    }
    const QPoint hover = s.MapEdit.HoverCell;
    const bool overMap = hover.x() >= 0 && hover.y() >= 0 && hover.x() < s.LoadedMap.MapWidth &&
                         hover.y() < s.LoadedMap.MapHeight;
    c.PasteAt = overMap ? hover : (c.Area.isEmpty() ? QPoint(0, 0) : c.Area.topLeft());
    c.Pasting = piece;
    ++c.PieceNumber;
    Changed(s);
}

void PasteFromClipboard(Session& s) {
    QString error;
    const std::optional<CellPiece> piece = PieceClipboard::Take(error);
    if (!piece) {
        Note(s, s.Texts(Section, "4", "In der Zwischenablage liegen keine Blöcke.") +
                    (error.isEmpty() ? QString() : " (" + error + ")"));
        return;
    }
    BeginPaste(s, *piece);
}

int FinishPaste(Session& s) {
    CellSelectionState& c = State(s);
    if (!c.Pasting)
        return 0;
    const CellPiece piece = *c.Pasting;
    c.Pasting.reset();
    const int written = PieceEdits::Paste(s, piece, c.PasteAt.x(), c.PasteAt.y(), PasteLayers(s));
    Select(s, QRect(c.PasteAt, QSize(piece.Width, piece.Height)), false);
    return written;
}

} // namespace SelectionCommands
