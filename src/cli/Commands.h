#pragma once

#include <QStringList>

// Each command takes its arguments (without the command name) and gives the
// process exit status.
int RunInfoCommand(const QStringList& args);
int RunSampleCommand(const QStringList& args);
