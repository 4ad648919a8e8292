#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <QStringList>
#include <functional>

class Session;

// Starts a program without waiting for it: program path, its arguments (each
// one argument, no shell in between) and the working folder. Gives whether
// the program was started.
using ProcessStarter =
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingFolder)>;

// The starter of the desktop program: QProcess::startDetached.
bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingFolder);

// Opens the user's external script editor on a script of the open ROM.
// With offset not -1, text becomes the offset as 6 hex digits. The editor is
// the setting "ScriptEditor", or the registry value that "ScriptEditorRegKey"
// names ("key\path\value name"). It must be a path with a folder (a bare
// program name is refused) to an existing program; a relative path counts
// from the program folder. With "ScriptSpaceSeperator" the editor gets the
// full ROM path and text as two arguments and starts in its own folder;
// otherwise one argument "romfile:text", started in the ROM's folder.
// Gives whether the editor was started; every refusal has shown its message.
bool OpenScriptEditor(Session& session, RomOffset offset, QString text,
                      const ProcessStarter& start = StartDetached);
