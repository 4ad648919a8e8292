#include "FuzzProgram.h"

#include "app/RomLoader.h"
#include "events/EventCanvas.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {
const bool Verbose = std::getenv("TOLBREK_FUZZ_VERBOSE") != nullptr;

void CopyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
        QFile copy(target);
        copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // With the time of the file it copies, the copy counts as settled
        // and the program reads it once rather than in every run.
        if (copy.open(QIODevice::ReadWrite))
            copy.setFileTime(QFileInfo(file).lastModified(), QFileDevice::FileModificationTime);
    }
}
} // namespace

void FuzzMessages::Note(const char* kind, const QString& text) {
    ++Count;
    if (Verbose)
        std::fprintf(stderr, "[%s] %s\n", kind, qPrintable(text));
}
void FuzzMessages::ShowInfo(const QString& text, QObject*) {
    Note("info", text);
}
void FuzzMessages::ShowError(const QString& text, QObject*) {
    Note("error", text);
}
bool FuzzMessages::AskYesNo(const QString& text, QObject*) {
    Note("question", text);
    return AnswerYes;
}
bool FuzzMessages::Prints() const {
    return Verbose;
}
void FuzzMessages::Outcome(const char* what, const QImage& picture) {
    if (Verbose)
        Outcome(QString("%1 %2x%3 %4")
                    .arg(what)
                    .arg(picture.width())
                    .arg(picture.height())
                    .arg(qHashBits(picture.constBits(), size_t(picture.sizeInBytes()))));
}
Messages::Answer FuzzMessages::AskYesNoCancel(const QString& text, QObject*) {
    Note("question", text);
    return AnswerYes ? Answer::Yes : Answer::No;
}

FuzzProgram& FuzzProgram::Get() {
    static FuzzProgram program;
    return program;
}

FuzzProgram::FuzzProgram() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tolbrek-fuzz";
    static char* argv[] = {name, nullptr};
    // Never destroyed: what it keeps (fonts, caches) stays reachable until
    // the process ends, so that the leak check at the end finds only the
    // program's own leaks.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    Dir = Folder.path() + "/";
    CopyFolder(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini", Dir + "Ini");
    if (!QFile::exists(Dir + "Ini/Tolbrek.ini"))
        FuzzFinding("the build's Ini folder is missing");
    // The event marks are drawn once per process, with the font engine they
    // bring up; that happens here rather than in the first run, whose
    // allocations would otherwise look like a leak of that run.
    QImage warm(16, 16, QImage::Format_RGB888);
    EventCanvas::DrawEventMark(warm, 0, 0, EventKind(0));
}

std::unique_ptr<Session> FuzzProgram::NewSession() {
    return std::make_unique<Session>(Dir, Msg, Ask, true);
}

std::unique_ptr<Session> FuzzProgram::LoadedSession(const QByteArray& image, FirstMap first) {
    std::unique_ptr<Session> s = NewSession();
    // The command line draws no block palette; neither does a session like it.
    if (first == FirstMap::Closed)
        s->Gfx.DrawsBlockPalette = false;
    s->Rom.OpenImage(image);
    if (!s->Rom.IsOpen || !RomLoader::FindTables(*s))
        return nullptr;
    RomLoader::LoadRomData(*s);
    MapListBuilder::BuildMapList(*s);
    if (first == FirstMap::Open)
        Maps::MapOeffnen(*s, "0.0", true);
    return s;
}

void FuzzFinding(const char* what) {
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

uint8_t FuzzInput::Byte() {
    if (Left == 0)
        return 0;
    --Left;
    return *Data++;
}

uint16_t FuzzInput::Word() {
    const uint8_t low = Byte();
    return uint16_t(low | Byte() << 8);
}

QByteArray FuzzInput::Take(size_t count) {
    count = std::min(count, Left);
    QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(count));
    Data += count;
    Left -= count;
    return bytes;
}

// libFuzzer's set-up of every target: the program is made before the first
// run (the images at their first use, so the targets without them do not
// wait for them).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzProgram::Get();
    return 0;
}
