// The services around the editing pages: recent ROMs, backups, shortcuts,
// the "Open with" entry, the script editor choice, the readme, the about
// box, and the window's own place on the screen.
#include "app/TolbrekMainForm.h"

#include "app/AboutBoxForm.h"
#include "app/DesktopIntegration.h"
#include "app/RecentFiles.h"
#include "app/SavePrompts.h"
#include "app/Session.h"
#include "rom/FileLookup.h"
#include "rom/Registry.h"
#include "rom/Shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

// Brings the actions in the file menu in line with the stored list, adding the open ROM first when
// asked. Actions are reused: with five of them and three files, the last two are deleted and the
// other three get new texts.
void TTolbrekMainForm::ZuletztGeoeffneteRomsAktualisieren(bool add) {
    if (add)
        RecentFiles::Add(S.Profile, S.Rom.FileName);
    const QStringList files = RecentFiles::Read(S.Profile);
    QMenu* fileMenu = Menus["Datei1"];
    Actions["RecentSeparator"]->setVisible(!files.isEmpty());
    // Deleting an action also takes it out of its menu. Only the end is cut, because each action
    // has its own index bound into its click handler.
    while (RecentItems.size() > files.size())
        delete RecentItems.takeLast();
    for (QAction* item : RecentItems)
        fileMenu->removeAction(item);
    // One block in list order, between the separator above it and the one
    // above "Beenden".
    QAction* quitSeparator = fileMenu->findChild<QAction*>("QuitSeparator");
    const bool fullPath = IsChecked("DateipathAnzeigen1");
    for (int i = 0; i < files.size(); ++i) {
        if (i == RecentItems.size()) {
            auto* item = new QAction(fileMenu);
            item->setObjectName("LetzteDatei" + QString::number(i + 1));
            // The handler passes the position, counted from 1, and not the path; the click reads
            // the path from the profile, so a reused action opens what its text now shows.
            connect(item, &QAction::triggered, this, [this, i] { ZuletztGeoeffnetesRomClick(i + 1); });
            RecentItems << item;
        }
        // Inserting each one before the same separator leaves them in list order.
        fileMenu->insertAction(quitSeparator, RecentItems[i]);
        RecentItems[i]->setText(QString::number(i + 1) + " " +
                                (fullPath ? files[i] : QFileInfo(files[i]).fileName()));
        RecentItems[i]->setData(files[i]);
    }
}

void TTolbrekMainForm::ZuletztGeoeffnetesRomClick(int entry) {
    if (!SavePrompts::AskSaveMap(S, this, false) || !SavePrompts::AskSaveWorldMap(S, this, false))
        return;
    const QStringList files = RecentFiles::Read(S.Profile);
    if (entry < 1 || entry > files.size())
        return;
    const bool wasOpen = S.Rom.IsOpen;
    const QString previous = S.Rom.FileName;
    S.Rom.Close();
    S.Rom.FileName = files[entry - 1];
    S.Rom.Open();
    if (!S.Rom.IsOpen) {
        // An entry that can no longer be opened (moved, deleted): the ROM and
        // the map open before stay as they were, usable and saveable.
        S.Rom.FileName = previous;
        if (wasOpen)
            S.Rom.Open();
        return;
    }
    Load1Click(true);
}

// Copies the file on disk next to the ROM, so changes not yet saved are not in the backup.
void TTolbrekMainForm::MakeBackupNow() {
    if (!S.Rom.IsOpen)
        return;
    // Four characters are cut, the length of ".gba": "red.gba" at 14:05:09 gives "red_", the day
    // and "_140509.bak".
    const QString name = S.Rom.FileName.left(S.Rom.FileName.size() - 4) + "_" +
                         QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss") + ".bak";
    // The name is exact to the second, so a second backup within the same second ends in the error
    // and does not replace the first.
    if (QFileInfo::exists(name) || !QFile::copy(S.Rom.FileName, name)) {
        S.Msg.ShowError(S.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."), this);
        return;
    }
    S.Msg.ShowInfo(S.Texts("Menue", "1160", "Die Backup Datei wurde erfolgreich erstellt."), this);
}

// Asks for the largest number of recent ROMs and shortens the stored list to it. Zero is allowed
// and empties the list; cancelling changes nothing.
void TTolbrekMainForm::SetRecentMaximum() {
    QString value =
        QString::number(S.Profile.ReadProfileInt("AnzLetzteDateienMax", ProfileSectionKind::Settings, 5));
    if (!S.Ask.InputText(
            S.Texts("Menue", "12160", "Maximale Anzahl Zuletzt geöffneter Dateien setzen"),
            S.Texts("Menue", "12161",
                    "Wie viele zuletzt geöffnete Dateien sollen maximal unter \"Datei\" angezeigt werden?"),
            value, this))
        return;
    bool ok = false;
    const int max = value.trimmed().toInt(&ok);
    // ok is false for text that is no number and for one too large for an int.
    if (!ok || max < 0 || max > RecentFiles::LargestMaximum) {
        S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe"), this);
        return;
    }
    S.Profile.WriteSetting("AnzLetzteDateienMax", max);
    const int n = S.Profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    // The paths are stored as LetzteDatei1 up to the count. With five stored and a new maximum of
    // 3, entries 4 and 5 are deleted and the count becomes 3; a shorter list stays as it is.
    if (max < n) {
        for (int i = max + 1; i <= n; ++i)
            S.Profile.DeleteSetting("LetzteDatei" + QString::number(i));
        S.Profile.WriteSetting("AnzLetzteDateien", max);
    }
    ZuletztGeoeffneteRomsAktualisieren(false);
}

// Deletes the paths before the count is set to 0, as the count is what says which keys exist. The
// chosen maximum is kept.
void TTolbrekMainForm::ClearRecentList() {
    const int n = S.Profile.ReadProfileInt("AnzLetzteDateien", ProfileSectionKind::Settings, 0);
    for (int i = 1; i <= n; ++i)
        S.Profile.DeleteSetting("LetzteDatei" + QString::number(i));
    S.Profile.WriteSetting("AnzLetzteDateien", 0);
    ZuletztGeoeffneteRomsAktualisieren(false);
}

// The caption is kept without the star, so that RefreshCaption can build the title anew when the
// changes are saved.
void TTolbrekMainForm::ShowMapCaption(const QString& caption) {
    MapCaption = caption;
    RefreshCaption();
}

// True as soon as one part has unsaved changes. A new kind of change needs its flag here, or the
// title shows no star for it.
bool TTolbrekMainForm::PendingChanges() const {
    return S.MapChanged || S.FooterChanged || S.HeaderChanged || S.EventsChanged || S.MapScriptsChanged ||
           S.ConnectionsChanged || S.WildPokemonChanged || S.WorldMapChanged;
}

void TTolbrekMainForm::RefreshCaption() {
    QString title = MapCaption.isEmpty() ? QString("Tolbrek") : MapCaption;
    if (PendingChanges())
        title += " *";
    // The window system is told only of a real change, which keeps frequent calls cheap.
    if (windowTitle() != title)
        setWindowTitle(title);
}

// At most 1280 x 800 and centred: 1920 x 1080 at the origin gives a window at (320, 140). The
// corner of the area is added because panels can shift it away from 0, 0.
QRect TTolbrekMainForm::FirstStartGeometry(const QRect& available) {
    const QSize size(std::min(1280, available.width()), std::min(800, available.height()));
    return QRect(available.topLeft() +
                     QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2),
                 size);
}

// Reads the stored place and size and applies them; the maximised state is only remembered for
// ShowAsStored, so this has to run before it. Without both a width and a height the window is
// placed as on a first start.
void TTolbrekMainForm::RestoreGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    ProfileReader& p = S.Profile;
    StoredMaximised = p.ReadProfileBool("FensterMaximiert", ProfileSectionKind::Settings, false);
    if (!p.SettingExists("FensterBreite") || !p.SettingExists("FensterHoehe")) {
        const QRect first = FirstStartGeometry(available);
        resize(first.size());
        move(first.topLeft());
        return;
    }
    // A screen that got smaller since, or hand-edited values, must not put
    // the window out of reach.
    const int width = std::clamp(p.ReadProfileInt("FensterBreite", ProfileSectionKind::Settings, 1280), 400,
                                 std::max(400, available.width()));
    // The upper bound never falls below the lower one, as std::clamp requires: an area 250 high
    // gives 300 to 300. A stored 5000 on an area 1040 high becomes 1040.
    const int height = std::clamp(p.ReadProfileInt("FensterHoehe", ProfileSectionKind::Settings, 800), 300,
                                  std::max(300, available.height()));
    QPoint at(p.ReadProfileInt("FensterX", ProfileSectionKind::Settings, available.x()),
              p.ReadProfileInt("FensterY", ProfileSectionKind::Settings, available.y()));
    // The window shrunk by 40 on each side must still touch the screen. On an area 1920 wide
    // starting at 0, a window at x 1890 has its inner edge at 1930 and moves to the corner; at
    // 1870 it stays.
    if (!available.intersects(QRect(at, QSize(width, height)).adjusted(40, 40, -40, -40)))
        at = available.topLeft();
    resize(width, height);
    move(at);
}

void TTolbrekMainForm::StoreGeometry() {
    const bool maximised = isMaximized();
    // While maximised, the size to return to is stored and not that of the full screen.
    const QRect normal = maximised ? normalGeometry() : QRect(pos(), size());
    ProfileReader& p = S.Profile;
    p.WriteSetting("FensterMaximiert", maximised);
    // If there is no valid normal geometry, the values stored earlier remain.
    if (normal.isValid()) {
        p.WriteSetting("FensterX", normal.x());
        p.WriteSetting("FensterY", normal.y());
        p.WriteSetting("FensterBreite", normal.width());
        p.WriteSetting("FensterHoehe", normal.height());
    }
}

// The normal size was set before, so leaving the maximised state returns to it.
void TTolbrekMainForm::ShowAsStored() {
    if (StoredMaximised)
        showMaximized();
    else
        show();
}

void TTolbrekMainForm::ShowUnavailableNotes() {
    for (const int page : {PageEvents, PageWildePokemon, PageHeader}) {
        if (FilledPages.contains(page) || PageBuilders.contains(page) || UnavailableNotes.contains(page))
            continue;
        auto* note = new QLabel(S.Texts("Allgemein", "950", "Diese Seite ist noch nicht verfügbar."),
                                PageControl->widget(page));
        note->setObjectName("Lbl_SeiteNichtVerfuegbar" + QString::number(page));
        PageLayout(page)->insertWidget(0, note);
        UnavailableNotes[page] = note;
    }
}

// Stores the texts of the "Open with" entry in the active language.
void TTolbrekMainForm::WriteContextTexts() {
    const QString title = S.Texts("KontextMenu", "10", "Öffnen mit Tolbrek");
    const QString info = S.Texts("KontextMenu", "20", "Öffnet das ROM mit Tolbrek");
    RegWriteString("Software\\Ulvex\\Tolbrek\\KontextMenu", "Titel", title);
    RegWriteString("Software\\Ulvex\\Tolbrek\\KontextMenu", "Info", info);
    // The file managers show the entry's own texts: they follow the language.
    const QString entry = DesktopIntegration::OpenWithEntryPath();
    // The entry is refreshed only when the item is ticked and the file is ours, so a change of
    // language does not by itself replace a foreign file.
    if (IsChecked("TolbrekKontextverwenden1") && DesktopIntegration::IsOwnEntry(entry))
        DesktopIntegration::WriteOpenWithEntry(QCoreApplication::applicationFilePath(), title, info);
}

// Qt has switched the tick before the click arrives, so the item already shows what is wanted: the
// entry is then written or removed to match.
void TTolbrekMainForm::ContextEntryClick() {
    const bool wanted = IsChecked("TolbrekKontextverwenden1");
    const QString failure = wanted ? DesktopIntegration::WriteOpenWithEntry(
                                         QCoreApplication::applicationFilePath(),
                                         S.Texts("KontextMenu", "10", "Öffnen mit Tolbrek"),
                                         S.Texts("KontextMenu", "20", "Öffnet das ROM mit Tolbrek"))
                                   : DesktopIntegration::RemoveOpenWithEntry();
    if (failure.isEmpty())
        return;
    // On failure both the tick and the stored setting go back, so that they agree with each other
    // now and at the next start.
    Action("TolbrekKontextverwenden1")->setChecked(!wanted);
    S.Profile.WriteSetting("TolbrekKontextverwenden", !wanted);
    S.Msg.ShowError(
        (wanted ? S.Texts("Menue", "12140", "Der Eintrag \"Öffnen mit\" konnte nicht geschrieben werden:")
                : S.Texts("Menue", "12141", "Der Eintrag \"Öffnen mit\" konnte nicht entfernt werden:")) +
            " " + failure,
        this);
}

void TTolbrekMainForm::DesktopShortcutClick() {
    const QString failure =
        DesktopIntegration::CreateProgramShortcut(QCoreApplication::applicationFilePath());
    if (failure.isEmpty())
        S.Msg.ShowInfo(S.Texts("Menue", "1390", "Die Verknüpfung wurde auf dem Desktop erstellt."), this);
    else
        S.Msg.ShowError(
            S.Texts("Menue", "1391", "Die Verknüpfung konnte nicht erstellt werden:") + " " + failure, this);
}

// Stores the chosen script editor, then how it wants the offset separated. The path is saved
// before the question, so either answer keeps the program.
void TTolbrekMainForm::ChooseScriptEditor() {
    const QString chosen = S.Ask.OpenFileName(
        S.Profile.ReadProfileString("ScriptEditor", ProfileSectionKind::Settings), "Programme (*)|*", this);
    if (chosen.isEmpty())
        return;
    // Any program will do: what it is called is the user's business.
    const QFileInfo program(chosen);
    // isFile is needed as well, because folders usually carry the executable right too.
    if (!program.isFile() || !program.isExecutable()) {
        S.Msg.ShowError(S.Texts("Menue", "12150", "Das Programm existiert nicht oder ist nicht ausführbar."),
                        this);
        return;
    }
    S.Profile.WriteSetting("ScriptEditor", program.absoluteFilePath());
    const bool colon = S.Msg.AskYesNo(
        S.Texts(
            "Menue", "12151",
            "Muss bei diesem Script Editor der Offset mit \":\" vom ROM-Name getrennt sein ->Ja (Standard) "
            "oder mit \" \" ->Nein"),
        this);
    // The setting means a space, so the answer is turned round: Yes, a colon, stores false.
    S.Profile.WriteSetting("ScriptSpaceSeperator", !colon);
}

// The box is made anew each time and so shows the current language.
void TTolbrekMainForm::ShowAbout() {
    TAboutBox box(S, this);
    box.exec();
}

// The file name itself comes from the language file, so a translation can bring its own readme. A
// path that is no file goes straight to the error, without asking the desktop to open it.
void TTolbrekMainForm::OpenReadme() {
    const QString path = FindFileIgnoringCase(S.ProgramDir, S.Texts("Menue", "149", "ReadMe.txt"));
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        S.Msg.ShowError(S.Texts("Allgemein", "953", "Die Datei kann nicht geöffnet werden:") + " " + path,
                        this);
}
