#pragma once

#include <QString>
#include <QStringList>

// Takes "--to COPY" out of a writing command's arguments. False when "--to"
// has no COPY behind it or is given more than once; copy stays empty when
// the option is not given (the ROM itself is written).
bool TakeCopyOption(QStringList& args, QString& copy);
