#pragma once

#include "app/Session.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"
#include "sample/RomBuilder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

// Messages nobody reads: counted, and printed when TOLBREK_FUZZ_VERBOSE is
// set (to see what a saved input does). Questions are answered "No", or
// "Yes" while AnswerYes is set.
class FuzzMessages : public Messages {
public:
    void ShowInfo(const QString& text, QObject* owner = nullptr) override;
    void ShowError(const QString& text, QObject* owner = nullptr) override;
    bool AskYesNo(const QString& text, QObject* owner = nullptr) override;
    Answer AskYesNoCancel(const QString& text, QObject* owner = nullptr) override;
    // What a run gave back instead of showing it (a command's outcome),
    // printed as the messages are; Prints says whether they are.
    bool Prints() const;
    void Outcome(const QString& text) { Note("outcome", text); }
    // A picture a run drew, as a digest of its size and pixels.
    void Outcome(const char* what, const QImage& picture);
    int Count = 0;
    bool AnswerYes = false;

private:
    void Note(const char* kind, const QString& text);
};

// What every fuzz target has around the code it drives: a Qt application, the
// program's Ini folder copied into a folder of its own (a run may write
// settings and lists), and sessions over it whose messages and dialogs
// nobody answers.
class FuzzProgram {
public:
    // Made at the first call (from LLVMFuzzerInitialize).
    static FuzzProgram& Get();

    std::unique_ptr<Session> NewSession();
    // A session with the image open in memory, its tables found and loaded,
    // its map list built and, as the editor has it after opening a ROM, map
    // 0.0 open (or, as the command line has it, no map and no block palette
    // drawn); null when the image does not get that far.
    enum class FirstMap { Open, Closed };
    std::unique_ptr<Session> LoadedSession(const QByteArray& image, FirstMap first = FirstMap::Open);

    FuzzMessages Msg;
    CancellingPrompts Ask;

private:
    FuzzProgram();
    QTemporaryDir Folder;
    QString Dir;
};

// An abort with a reason: what the fuzzer reports as a finding when a
// result is wrong without any sanitizer seeing it.
[[noreturn]] void FuzzFinding(const char* what);

// Reads the fuzzer's input from the front.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : Data(data), Left(size) {}
    bool Empty() const { return Left == 0; }
    size_t Remaining() const { return Left; }
    uint8_t Byte();                // 0 once the input is used up
    uint16_t Word();               // little-endian
    QByteArray Take(size_t count); // at most what is left
    QByteArray Rest() { return Take(Left); }

private:
    const uint8_t* Data;
    size_t Left;
};
