#include "cli/CliSession.h"

#include "app/RomLoader.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"

#include <QFile>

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
        RomLoader::ReportNoMapTable(s);
        s.Rom.Close();
        return false;
    }
    RomLoader::LoadRomData(s);
    return true;
}

bool CliSession::OpenRomCopy(const QString& path) {
    const QString copy = CopyFolder.path() + "/" + QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile() || !CopyFolder.isValid() || !QFile::copy(path, copy)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return false;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    if (!OpenRom(copy))
        return false;
    MapListBuilder::BuildMapList(*Data);
    return true;
}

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

QString WritableTarget(const QString& source, const QString& copy) {
    if (copy.isEmpty() || QFileInfo(copy).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return source;
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(copy));
        return {};
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return copy;
}
