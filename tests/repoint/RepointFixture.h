#pragma once

#include "app/Session.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedOffsetChooser.h"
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
