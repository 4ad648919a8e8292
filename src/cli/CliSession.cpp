#include "cli/CliSession.h"

#include "app/RomLoader.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "maps/MapRef.h"
#include "repoint/FreeSpace.h"
#include "repoint/OffsetChooser.h"

#include <QFile>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {
// Answers every request with the first free block the search finds.
class SearchingChooser : public OffsetChooser {
public:
    explicit SearchingChooser(Session& session) : S(session) {}
    RomOffset ChooseOffset(int32_t byteCount, const QString&, QObject*) override {
        return FindFreeSpace(S.Rom, SearchStart(S), S.Rom.FileSize, byteCount, SearchFreeByte(S));
    }

private:
    Session& S;
};
} // namespace

CliSession::CliSession()
    : Data(std::make_unique<Session>(QCoreApplication::applicationDirPath() + "/", Msg, Ask)) {}

CliSession::~CliSession() {
    if (Data && Data->Chooser == Automatic.get())
        Data->Chooser = nullptr;
}

void CliSession::SearchFreeSpaceAutomatically() {
    Automatic = std::make_unique<SearchingChooser>(*Data);
    Data->Chooser = Automatic.get();
}

bool CliSession::CopyRom(const QString& source, const QString& target) {
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(target));
        return false;
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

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
