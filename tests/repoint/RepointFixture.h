#pragma once

#include "app/Session.h"
#include "repoint/OffsetChooser.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrompts.h"
#include "support/TestRom.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// An Emerald image of used data (0x00 bytes) in which a test places the
// free bytes it needs, opened in a session of its own.
class RepointFixture {
public:
    // extraProfile goes into the game's version section, settings into
    // "Einstellungen".
    explicit RepointFixture(int size, const QString& versionKeys = {}, const QString& settings = {})
        : Program(TestProgram::DefaultProfile() + "[Version:BPE]\n" + versionKeys + "\n[Einstellungen]\n" +
                  settings + "\n"),
          Image(TestProgram::Image(size, "BPEE", "POKEMON EMER", 0, '\0')) {}

    // Sets count bytes at offset to value (default: the free byte 0xFF).
    RepointFixture& Free(int offset, int count, char value = '\xFF') {
        Image.replace(offset, count, QByteArray(count, value));
        return *this;
    }

    Session& Open() {
        Path = Program.WriteRom("rom.gba", Image);
        S = std::make_unique<Session>(Program.Dir(), Msg, Ask);
        S->Rom.FileName = Path;
        S->Rom.Open();
        return *S;
    }

    QByteArray FileBytes() const { return Program.ReadFile("rom.gba"); }

    TestProgram Program;
    QByteArray Image;
    QString Path;
    ScriptedMessages Msg;
    ScriptedPrompts Ask;
    std::unique_ptr<Session> S;
};

// Answers the dialog mode from a queue (-1 when empty) and records what the
// dialog would have been opened with.
class ScriptedOffsetChooser : public OffsetChooser {
public:
    RomOffset ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) override {
        ++Calls;
        LastByteCount = byteCount;
        LastCaption = caption;
        LastOwner = owner;
        if (Answers.empty())
            return -1;
        const RomOffset answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<RomOffset> Answers;
    int Calls = 0;
    int32_t LastByteCount = 0;
    QString LastCaption;
    QObject* LastOwner = nullptr;
};
