/*
 * Finds the configured script editor, checks that it can run and hands it the ROM and a script
 * position. ConfiguredEditor supplies the raw path, OpenScriptEditor turns it into an absolute
 * one, and the starter passed in does the launch, so the checks work the same with any starter.
 */
#include "rom/ScriptEditor.h"

#include "app/Session.h"
#include "rom/Conversions.h"
#include "rom/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}

namespace {
// The editor path from the settings or, failing that, from the registry
// value the settings name; empty when neither gives one.
QString ConfiguredEditor(ProfileReader& profile) {
    const QString editor = profile.ReadProfileString("ScriptEditor", ProfileSectionKind::Settings);
    if (!editor.isEmpty())
        return editor;
    QString key = profile.ReadProfileString("ScriptEditorRegKey", ProfileSectionKind::Settings);
    // Only a key without any backslash is converted; a slash inside a key that already uses
    // backslashes stays as written.
    if (!key.contains('\\'))
        key.replace('/', '\\');
    const int behind = LastPosAfter(key, "\\", 10000);
    if (behind == 0)
        return {};
    // The cuts take behind as the 1-based position after the last backslash: with 5 for
    // "Sub\Name", left(3) is the path "Sub" and mid(4) the value name "Name".
    return RegReadString(key.left(behind - 2), key.mid(behind - 1));
}
} // namespace

bool OpenScriptEditor(Session& session, RomOffset offset, QString text, const ProcessStarter& start) {
    const auto notDefined = [&] {
        session.Msg.ShowError(session.Texts("Events", "51", "Kein Script Editor definiert."));
        return false;
    };
    QString editor = ConfiguredEditor(session.Profile);
    if (editor.isEmpty())
        return notDefined();
    // A path written on the other platform: its backslashes are folders.
    if (!editor.contains('/'))
        editor.replace('\\', '/');
    const int behindFolder = LastPosAfter(editor, "/", 10000);
    if (behindFolder == 0)
        return notDefined();
    const QFileInfo program(QDir(session.ProgramDir).filePath(editor));
    if (!program.isFile() || !program.isExecutable()) {
        session.Msg.ShowError(session.Texts("Events", "52", "Script Editor Programm nicht gefunden."));
        return false;
    }
    if (offset != -1)
        text = Hex6(offset);
    const QFileInfo rom(session.Rom.FileName);
    // Each list element is one argument, so blanks in the ROM path need no quoting.
    if (session.Profile.ReadProfileBool("ScriptSpaceSeperator", ProfileSectionKind::Settings, false))
        return start(program.absoluteFilePath(), {rom.absoluteFilePath(), text},
                     program.absolutePath() + "/");
    return start(program.absoluteFilePath(), {rom.fileName() + ":" + text}, rom.absolutePath() + "/");
}
