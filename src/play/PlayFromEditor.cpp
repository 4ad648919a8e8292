#include "play/PlayFromEditor.h"

#include "app/SavePrompts.h"
#include "app/Session.h"
#include "maps/MapRef.h"

#include <QFile>
#include <QSaveFile>

namespace PlayFromEditor {

QString UnavailableReason(Session& s) {
    if (!s.Rom.IsOpen || s.LoadedMap.HeaderOffset == 0)
        return s.Texts("ImSpiel", "10", "Erst eine Map öffnen.");
    if (s.MapFileMode)
        return s.Texts("ImSpiel", "11", "Eine Map aus einer Map-Datei läuft nicht im Spiel: erst einfügen.");
    QString why;
    if (!PlayAddressesFor(s.Rom.ReadBytes(0, 0xC0, true), s.ProfileIni, s.Texts, why))
        return why;
    return {};
}

bool SaveBeforePlaying(Session& s, QObject* owner) {
    if (!(s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged || s.MapScriptsChanged ||
          s.ConnectionsChanged || s.WildPokemonChanged || s.WorldMapChanged))
        return true;
    switch (s.Msg.AskYesNoCancel(s.Texts("Allgemein", "70", "Änderungen speichern?"), owner)) {
    case Messages::Answer::Yes:
        // The same writers as Ctrl+S (and the world map's, whose names and
        // fly data the game shows too); one that was refused stops the test.
        return SavePrompts::AskSaveMap(s, owner, true) && SavePrompts::AskSaveWorldMap(s, owner, true);
    case Messages::Answer::No:
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

PlayPlace TargetOf(const Session& s, std::optional<QPoint> cell) {
    const MapRef ref = MapRef::Parse(s.CurrentMapRef);
    PlayPlace p{ref.Bank, ref.Map, s.LoadedMap.MapWidth / 2, s.LoadedMap.MapHeight / 2};
    if (cell) {
        p.X = cell->x();
        p.Y = cell->y();
    } else if (s.LoadedMap.Events.Count(EventKind::Warp) > 0) {
        // A warp off the map (damaged or half-edited events) would put the player nowhere.
        const WarpEvent& warp = s.LoadedMap.Events.Warps[0];
        if (warp.X >= 0 && warp.Y >= 0 && warp.X < s.LoadedMap.MapWidth && warp.Y < s.LoadedMap.MapHeight) {
            p.X = warp.X;
            p.Y = warp.Y;
        }
    }
    return p;
}

QString SavePath(const Session& s) {
    const QString chosen = s.RomIniFile.ReadString(SaveSection, SaveKey);
    return chosen.isEmpty() ? DefaultSavePath(s.Rom.FileName) : chosen;
}

std::optional<PlaySetup> Prepare(Session& s, QObject* owner, QString& error) {
    // Through the ROM layer, which has every write that was just saved.
    const QByteArray image = s.Rom.ReadBytes(0, s.Rom.FileSize, true);
    QString save = SavePath(s);
    QString why;
    if (!QFile::exists(save) && PlayAddressesFor(image, s.ProfileIni, s.Texts, why)) {
        // The emulator may keep its saves elsewhere: the user can point to one.
        error.clear();
        if (!s.Msg.AskYesNo(MissingSaveText(save, s.Texts) + "\n\n" +
                                s.Texts("ImSpiel", "12", "Einen Spielstand an anderer Stelle wählen?"),
                            owner))
            return std::nullopt;
        save = s.Ask.OpenFileName(DefaultSavePath(s.Rom.FileName),
                                  s.Texts("ImSpiel", "13", "Spielstand (*.sav)|*.sav|Alle Dateien (*.*)|*.*"),
                                  owner);
        if (save.isEmpty())
            return std::nullopt;
        s.RomIniFile.WriteString(SaveSection, SaveKey, save);
    }
    return PreparePlay(image, save, s.ProfileIni, s.Texts, error);
}

bool KeepTestSave(Session& s, const QByteArray& save) {
    if (save.isEmpty() ||
        !s.Profile.ReadProfileBool(KeepTestSaveSetting, ProfileSectionKind::Settings, false))
        return true;
    QSaveFile file(TestSavePath(s.Rom.FileName));
    return file.open(QIODevice::WriteOnly) && file.write(save) == save.size() && file.commit();
}

} // namespace PlayFromEditor
