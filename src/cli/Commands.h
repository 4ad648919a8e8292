#pragma once

#include <QStringList>

// Each command takes its arguments (without the command name) and gives the
// process exit status.
int RunInfoCommand(const QStringList& args);
int RunSampleCommand(const QStringList& args);
int RunListCommand(const QStringList& args);
int RunDumpCommand(const QStringList& args);
int RunResaveCommand(const QStringList& args);
int RunRelocateCommand(const QStringList& args);
int RunApplyCommand(const QStringList& args);
int RunExportCommand(const QStringList& args);
int RunInsertCommand(const QStringList& args);
int RunRenderCommand(const QStringList& args);
int RunRenderAllCommand(const QStringList& args);
int RunTilesetCommand(const QStringList& args);
int RunBlocksCommand(const QStringList& args);
int RunWorldMapCommand(const QStringList& args);
int RunFindBlockCommand(const QStringList& args);
int RunReplaceBlockCommand(const QStringList& args);
int RunPasteCommand(const QStringList& args);
int RunScriptCommand(const QStringList& args);
int RunPlayCommand(const QStringList& args);
