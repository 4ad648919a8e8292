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
// Where the ROM's own ini file keeps the battery save the user chose
// instead of the one beside the ROM.
inline constexpr char SaveSection[] = "ImSpiel";
inline constexpr char SaveKey[] = "Spielstand";
// The setting that keeps each run's battery save in a file of its own
// (TestSavePath) when the run ends.
inline constexpr char KeepTestSaveSetting[] = "ImSpielSpielstandBehalten";

// Why the open map cannot be tested in the game; empty when it can.
QString UnavailableReason(Session& session);

// Step 1: pending edits are offered for saving, since the game reads the
// file. "Ja" saves everything as Ctrl+S does (and the world map), "Nein" tests the ROM as saved
// (the edits stay pending), "Abbrechen" gives false.
bool SaveBeforePlaying(Session& session, QObject* owner);

// Where the player is put on the open map: the cell given, otherwise the
// map's first warp (when it lies on the map), otherwise its centre.
PlayPlace TargetOf(const Session& session, std::optional<QPoint> cell);

// The battery save a run starts from: the one chosen for this ROM, or the one beside it.
QString SavePath(const Session& session);

// Step 2: the ROM file and the save. Without a save the user may choose
// one (kept for this ROM); nullopt when there is none or something else is
// missing, with the text for the user in error (empty when the user was
// already told).
std::optional<PlaySetup> Prepare(Session& session, QObject* owner, QString& error);

// Keeps a run's battery save beside the ROM when the setting asks for it;
// false when it could not be written.
bool KeepTestSave(Session& session, const QByteArray& save);
} // namespace PlayFromEditor
