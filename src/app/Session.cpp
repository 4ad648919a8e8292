#include "app/Session.h"

#include "exchange/ExchangeSession.h"
#include "connections/Connections.h"
#include "events/EventSession.h"
#include "gfx/GfxSession.h"
#include "maps/MapSession.h"

Session::Session(const QString& programDir, Messages& messages, Prompts& prompts)
    : ProgramDir(programDir), Msg(messages), Ask(prompts), ProfileIni(programDir + "Ini/Tolbrek.ini"),
      MapFilesIni(programDir + "Ini/MapDateien.ini"), Rom(messages, ProfileIni), Search(Rom),
      Profile(ProfileIni, Rom, Search, messages, Texts) {
    Texts.SetProgramDir(programDir);
    MapSession::InstallWriters(*this);
    GfxSession::InstallHooks(*this);
    ExchangeSession::InstallHooks(*this);
    Connections::InstallHooks(*this);
    EventSession::InstallHooks(*this);
}
