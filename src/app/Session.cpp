#include "app/Session.h"

#include "exchange/ExchangeSession.h"
#include "app/DesktopIntegration.h"
#include "app/RomCommit.h"
#include "connections/Connections.h"
#include "events/EventSession.h"
#include "gfx/GfxSession.h"
#include "maps/MapSession.h"
#include "wild/WildSession.h"
#include "worldmap/WorldMapSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
// Whether files can be made in the folder: tried, as permissions alone do
// not tell (a read-only file system, or another owner).
bool CanWriteIn(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + "/.tolbrek-write-XXXXXX");
    // The probe file is deleted again when this object goes out of scope.
    return probe.open();
}

QString WritableFolder(const QString& programDir, std::optional<bool> iniWritable) {
    const QString ini = programDir + "Ini/";
    // A folder that takes new files can still hold a read-only Tolbrek.ini, so an existing one
    // must be writable too.
    if (iniWritable.value_or(CanWriteIn(ini)) &&
        (!QFileInfo::exists(ini + "Tolbrek.ini") || QFileInfo(ini + "Tolbrek.ini").isWritable()))
        return ini;
    const QString own = DesktopIntegration::UserConfigFolder() + "/tolbrek/";
    QDir().mkpath(own);
    // The list of map files starts as the shipped one.
    if (!QFileInfo::exists(own + "MapDateien.ini") && QFileInfo::exists(ini + "MapDateien.ini"))
        QFile::copy(ini + "MapDateien.ini", own + "MapDateien.ini");
    return own;
}
} // namespace

Session::Session(const QString& programDir, Messages& messages, Prompts& prompts,
                 std::optional<bool> iniWritable)
    : ProgramDir(programDir), WritableDir(WritableFolder(programDir, iniWritable)), Msg(messages),
      Ask(prompts), ProfileIni(programDir + "Ini/Tolbrek.ini"), MapFilesIni(WritableDir + "MapDateien.ini"),
      Rom(messages, ProfileIni), Search(Rom), Profile(ProfileIni, Rom, Search, messages, Texts) {
    Texts.SetProgramDir(programDir);
    if (WritableDir != programDir + "Ini/") {
        UserSettingsIni.Open(WritableDir + "Tolbrek.ini");
        Profile.UseSettingsFile(&UserSettingsIni);
    }
    RomCommit::Install(*this);
    MapSession::InstallWriters(*this);
    GfxSession::InstallHooks(*this);
    ExchangeSession::InstallHooks(*this);
    WildSession::InstallHooks(*this);
    Connections::InstallHooks(*this);
    WorldMapSession::Install(*this);
    EventSession::InstallHooks(*this);
}
