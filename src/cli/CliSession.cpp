#include "cli/CliSession.h"

#include "app/RomLoader.h"
#include "rom/Conversions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

CliSession::CliSession()
    : Data(std::make_unique<Session>(QCoreApplication::applicationDirPath() + "/", Msg, Ask)) {}

bool CliSession::OpenRom(const QString& path) {
    Session& s = *Data;
    s.Rom.FileName = QFileInfo(path).absoluteFilePath();
    s.Rom.Open();
    if (!s.Rom.IsOpen)
        return false;
    if (!RomLoader::FindTables(s)) {
        s.Msg.ShowError(ExpandLineBreaks(s.Texts(
            "Allgemein", "40",
            "Für das aktuelle Rom wurde keinen MapHeader gefunden.\\nLiegen alle \".ini\"-Dateien im Ini-Ordner? Evt "
            "ist auch das Rom Deffekt(Mit einem anderen Rom Testen).\\nBitte melden, wenn es keines von beiden ist.")));
        s.Rom.Close();
        return false;
    }
    RomLoader::LoadRomData(s);
    return true;
}
