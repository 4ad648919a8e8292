#pragma once

#include "selection/PieceEdits.h"

#include <QString>

class Session;

// What the items of the selection tool do (Bearbeiten menu, toolbar, keys):
// on the selection of the open map or of its border. Texts the user should
// see go to the status bar's second panel.
namespace SelectionCommands {
// Settings: what a paste writes, and whether cutting (deleting, moving)
// clears the permissions of the cells it empties.
PieceEdits::PasteLayers PasteLayers(Session& session);
void SetPasteLayers(Session& session, PieceEdits::PasteLayers layers);
bool ClearsPermissions(Session& session);

void SetToolOn(Session& session, bool on);
// A new selection (announced); area is cut to the map or the border.
void Select(Session& session, const QRect& area, bool border);
void SelectAll(Session& session);
// Escape: a paste being placed is given up, else the selection and the
// marked cells go.
void Cancel(Session& session);
// Back to nothing selected, nothing placed, nothing marked (a map opened).
void Reset(Session& session);

// The selected cells as a piece (empty when nothing is selected).
CellPiece SelectedPiece(Session& session);
// Copy: the selected cells to the clipboard. false when nothing is selected.
bool Copy(Session& session);
// Copy, then the cells get the selected block (permissions as the setting says).
bool Cut(Session& session);
bool Delete(Session& session);
bool Flip(Session& session, bool horizontal);

// Starts placing piece: it follows the mouse from the cell under it (or from
// the selection's corner) until a click puts it down. With the border
// selected, it goes into the border at once. The status bar names the cells
// whose blocks look different with this map's tilesets.
void BeginPaste(Session& session, const CellPiece& piece);
// The clipboard's piece, or a message why there is none.
void PasteFromClipboard(Session& session);
// Puts the piece being placed down at PasteAt; it becomes the selection.
int FinishPaste(Session& session);

// The status text after a paste from another tileset pair ("" when the
// pictures are the same).
QString DifferingText(Session& session, int cells);
} // namespace SelectionCommands
