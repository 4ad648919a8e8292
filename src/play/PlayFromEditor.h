#pragma once

#include "play/PlayProcedure.h"
#include "play/PlaySetup.h"

#include <QPoint>
#include <QString>
#include <optional>

class QObject;
class Session;

// The editor's side of testing in the game: what is tested, from which save,
// and the pending edits first.
namespace PlayFromEditor {
// The setting that names the battery save to use instead of the one beside the ROM.
inline constexpr char SaveSetting[] = "ImSpielSpielstand";

// Why the open map cannot be tested in the game; empty when it can.
QString UnavailableReason(Session& session);

// Step 1: pending edits are offered for saving, since the game reads the
// file. "Ja" saves everything as Ctrl+S does, "Nein" tests the ROM as saved
// (the edits stay pending), "Abbrechen" gives false.
bool SaveBeforePlaying(Session& session, QObject* owner);

// Where the player is put on the open map: the cell given, otherwise the
// map's first warp, otherwise its centre.
PlayPlace TargetOf(const Session& session, std::optional<QPoint> cell);

// Step 2: the ROM file and the save, or the text that says why not.
std::optional<PlaySetup> Prepare(Session& session, QString& error);
} // namespace PlayFromEditor
