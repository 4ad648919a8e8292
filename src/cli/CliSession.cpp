#include "cli/CliSession.h"

#include "app/RomLoader.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "repoint/AutomaticOffsetChooser.h"
#include "repoint/FreeSpace.h"
#include "rom/SafeFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

CliSession::CliSession()
    : Data(std::make_unique<Session>(QCoreApplication::applicationDirPath() + "/", Msg, Ask)) {
    Data->Gfx.DrawsBlockPalette = false;
    // The language of the user's settings; without one the first of the
    // list (English), as the editor offers it at its first start. A script
    // may name one for its run in TOLBREK_LANGUAGE.
    UiText& texts = Data->Texts;
    texts.ReadLanguageList(Data->Profile);
    const QString wanted = qEnvironmentVariable("TOLBREK_LANGUAGE");
    if (!wanted.isEmpty() && texts.IndexOf(wanted) >= 0) {
        texts.SetCurrentLanguage(wanted);
        texts.OpenLanguage(texts.IndexOf(wanted));
    }
}

// The session's chooser pointer does not own the object, so it is cleared while Automatic still
// exists; a different chooser is left in place.
CliSession::~CliSession() {
    if (Data && Data->Chooser == Automatic.get())
        Data->Chooser = nullptr;
}

void CliSession::SearchFreeSpaceAutomatically() {
    Automatic = std::make_unique<AutomaticOffsetChooser>(*Data);
    Data->Chooser = Automatic.get();
}

bool CliSession::OpenRom(const QString& path, bool readOnly) {
    Session& s = *Data;
    s.Rom.FileName = QFileInfo(path).absoluteFilePath();
    s.Rom.ReadOnly = readOnly;
    s.Rom.Open();
    if (!s.Rom.IsOpen)
        return false;
    // Without a map table the ROM is reported and closed again, so this failure leaves no file
    // open.
    if (!RomLoader::FindTables(s)) {
        RomLoader::ReportNoMapTable(s);
        s.Rom.Close();
        return false;
    }
    RomLoader::LoadRomData(s);
    return true;
}

bool CliSession::CheckRom(const QString& path) {
    TRom& rom = Data->Rom;
    rom.FileName = QFileInfo(path).absoluteFilePath();
    rom.ReadOnly = true;
    rom.Open();
    // The result is taken before Close, and ReadOnly is reset so the check leaves no trace in
    // later openings.
    const bool usable = rom.IsOpen;
    rom.Close();
    rom.ReadOnly = false;
    return usable;
}

bool CliSession::OpenRomForEditing(const QString& path, bool inPlace) {
    if (!OpenRom(path))
        return false;
    Session& s = *Data;
    // A missing setting counts as on. The backup is made after opening, as it works on the open
    // ROM, but before the caller can edit anything.
    if (inPlace && s.Profile.ReadProfileBool("Backup", ProfileSectionKind::Settings, true) &&
        !s.Rom.MakeBackup()) {
        std::fprintf(stderr, "The backup of %s could not be made; nothing was written\n", qPrintable(path));
        return false;
    }
    MapListBuilder::BuildMapList(s);
    return true;
}

bool CliSession::OpenRomCopy(const QString& path) {
    // Loading a map may repair it; such repairs stay in memory and are never
    // written, so a read-only ROM or file system is no obstacle.
    TRom& rom = Data->Rom;
    rom.Scratch = true;
    const bool opened = OpenRom(path);
    if (opened)
        MapListBuilder::BuildMapList(*Data);
    return opened;
}

void CliSession::ReportUnreadable(int count, int total) {
    if (count > 0)
        Data->Msg.ShowError(QString("%1 of %2 maps could not be read.").arg(count).arg(total));
}

// status is set only on failure: 2 for text that is no map reference, 1 for a well-formed one such
// as "3.1" that the ROM lacks.
bool CliSession::ExistingMap(const QString& text, MapRef& ref, int& status) {
    Session& s = *Data;
    ref = MapRef::Parse(text);
    if (!ref.Valid) {
        s.Msg.ShowError(s.Texts("Allgemein", "44", "Ungültige Eingabe"));
        status = 2;
        return false;
    }
    if (!Maps::MapExists(s, ref.Bank, ref.Map)) {
        s.Msg.ShowError(s.Texts("Allgemein", "100", "Diese Map existiert nicht!"));
        status = 1;
        return false;
    }
    return true;
}
