/*
 * Runs OpenScriptEditor on a real session in a temporary program folder, with a callback that
 * records the start instead of launching a process. A test writes its settings through Start,
 * which builds the session and opens a ROM, then calls Open and looks at the recorded start or the
 * error messages. Start has to come before Open, which dereferences the optional session.
 */
#include "rom/ScriptEditor.h"
#include "app/Session.h"
#include "rom/Registry.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrompts.h"
#include "support/TempRegistry.h"
#include "support/TestRom.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
// Shown when the settings yield no path with both a folder and a file name. NotFound is for a
// complete path that leads to no executable file.
const QString NotDefined = "Kein Script Editor definiert.";
const QString NotFound = "Script Editor Programm nicht gefunden.";

struct Started {
    QString Program;
    QStringList Arguments;
    QString WorkingFolder;
};

// The session is declared after the folder, store, messages and prompts it is used with, so it is
// destroyed before them.
class ScriptEditorTest : public ::testing::Test {
protected:
    TestProgram Program;
    TempRegistry Store;
    ScriptedMessages Msg;
    ScriptedPrompts Ask;
    // Empty until Start, since the settings file must be written before the session is
    // constructed.
    std::optional<Session> S;
    std::vector<Started> Starts;
    // What the recording callback returns, so a test can simulate a start that fails.
    bool StartResult = true;
    QString Editor;

    void SetUp() override {
        Editor = Program.WriteRom("tools/script editor/run", "#!/bin/sh\n");
        // The execute permission is added by hand, because an editor file without it is refused,
        // as RefusedEditors shows with the second file.
        QFile::setPermissions(Editor, QFile::permissions(Editor) | QFileDevice::ExeOwner);
        Program.WriteRom("not executable/run", "");
    }

    // A session over the settings given, with the ROM roms/game.gba open.
    void Start(const QString& settings) {
        Program.WriteIni("Tolbrek.ini",
                         TestProgram::DefaultProfile() + "[Einstellungen]\n" + settings + "\n");
        // Replaces any earlier session, so a test may call Start again with other settings.
        S.emplace(Program.Dir(), Msg, Ask);
        S->Rom.FileName = Program.WriteRom("roms/game.gba", TestProgram::Image(0x1000));
        S->Rom.Open();
        ASSERT_TRUE(S->Rom.IsOpen);
    }

    // An offset of -1 means none is given; the text is then passed on instead.
    bool Open(RomOffset offset, const QString& text = {}) {
        return OpenScriptEditor(*S, offset, text,
                                [this](const QString& p, const QStringList& a, const QString& w) {
                                    Starts.push_back({p, a, w});
                                    return StartResult;
                                });
    }
};

TEST_F(ScriptEditorTest, RomNameAndOffsetAsOneArgumentInTheRomsFolder) {
    Start("ScriptEditor=" + Editor);
    EXPECT_TRUE(Open(0x1A2B3C));
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Program, Editor);
    // By default the bare file name and the offset are joined by a colon. The bare name is enough
    // because the working folder is the ROM's.
    EXPECT_EQ(Starts[0].Arguments, QStringList{"game.gba:1A2B3C"});
    EXPECT_EQ(Starts[0].WorkingFolder, Program.Dir() + "roms/");
    EXPECT_TRUE(Msg.Log.empty());
}

TEST_F(ScriptEditorTest, WithTheBlankSeparatorFullPathAndTextInTheEditorsFolder) {
    Start("ScriptEditor=" + Editor + "\nScriptSpaceSeperator=1");
    EXPECT_TRUE(Open(-1, "16A8F0"));
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Program, Editor);
    // With this setting there are two separate arguments. The ROM needs its full path here, since
    // the working folder is now the editor's and the bare name would not be found there.
    EXPECT_EQ(Starts[0].Arguments, (QStringList{Program.Dir() + "roms/game.gba", "16A8F0"}));
    EXPECT_EQ(Starts[0].WorkingFolder, Program.Dir() + "tools/script editor/");
}

TEST_F(ScriptEditorTest, TheOffsetReplacesTheText) {
    Start("ScriptEditor=" + Editor);
    EXPECT_TRUE(Open(0x42, "ignored"));
    ASSERT_EQ(Starts.size(), 1u);
    // The offset is padded to six hex digits, so 0x42 gives 000042.
    EXPECT_EQ(Starts[0].Arguments, QStringList{"game.gba:000042"});
    // A text with blanks or quotes stays one argument: no shell splits it.
    EXPECT_TRUE(Open(-1, "a b\" ; c"));
    ASSERT_EQ(Starts.size(), 2u);
    EXPECT_EQ(Starts[1].Arguments, QStringList{"game.gba:a b\" ; c"});
}

TEST_F(ScriptEditorTest, PathsWrittenWithBackslashesAndRelativePaths) {
    // Backslashes are folders when the path has no slash; a relative path
    // counts from the program folder.
    Start("ScriptEditor=tools\\script editor\\run");
    EXPECT_TRUE(Open(0x10));
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Program, Editor);
}

TEST_F(ScriptEditorTest, RefusedEditors) {
    struct Case {
        const char* Name;
        QString Settings;
        QString Error;
    };
    // A missing folder part or file name counts as undefined, even though tools/ exists. Without
    // the final slash, tools is a complete path but names a folder, hence the other error. Pfad
    // has no separator, so it cannot be split into a key and a value name.
    const std::vector<Case> cases = {
        {"nothing configured", "", NotDefined},
        {"a bare program name", "ScriptEditor=run", NotDefined},
        {"a folder only", "ScriptEditor=tools/", NotDefined},
        {"missing program", "ScriptEditor=/nowhere/at/all", NotFound},
        {"a folder", "ScriptEditor=" + Program.Dir() + "tools", NotFound},
        {"not executable", "ScriptEditor=" + Program.Dir() + "not executable/run", NotFound},
        {"registry key without separator", "ScriptEditorRegKey=Pfad", NotDefined},
        {"registry value missing", "ScriptEditorRegKey=Software\\Ulvex\\Tolbrek\\Fehlt", NotDefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Msg.Clear();
        Start(c.Settings);
        EXPECT_FALSE(Open(0x100));
        EXPECT_EQ(Msg.Errors(), QStringList{c.Error});
        // The list is not cleared between cases, so one unwanted start would fail all later cases
        // too.
        EXPECT_TRUE(Starts.empty());
    }
}

TEST_F(ScriptEditorTest, TheEditorFromTheRegistry) {
    for (const QString key :
         {"Software\\Ulvex\\Tolbrek\\ScriptEditor", "Software/Ulvex/Tolbrek/ScriptEditor"}) {
        SCOPED_TRACE(key.toStdString());
        Starts.clear();
        ASSERT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "ScriptEditor", Editor));
        // The last part of the setting is the value name and the rest is the key: here
        // ScriptEditor under Software\Ulvex\Tolbrek.
        Start("ScriptEditorRegKey=" + key);
        EXPECT_TRUE(Open(0x100));
        ASSERT_EQ(Starts.size(), 1u);
        EXPECT_EQ(Starts[0].Program, Editor);
    }
    // The setting wins over the registry.
    Starts.clear();
    // The registry now names a program that does not exist, so a successful start proves that the
    // setting was used.
    ASSERT_TRUE(RegWriteString("Software\\Ulvex\\Tolbrek", "ScriptEditor", "/nowhere/run"));
    Start("ScriptEditor=" + Editor + "\nScriptEditorRegKey=Software\\Ulvex\\Tolbrek\\ScriptEditor");
    EXPECT_TRUE(Open(0x100));
    EXPECT_EQ(Starts.size(), 1u);
}

TEST_F(ScriptEditorTest, AFailedStartIsReported) {
    Start("ScriptEditor=" + Editor);
    StartResult = false;
    // The callback's false becomes the result of the call, and the single recorded start shows
    // there is no second try.
    EXPECT_FALSE(Open(0x100));
    EXPECT_EQ(Starts.size(), 1u);
}
} // namespace
