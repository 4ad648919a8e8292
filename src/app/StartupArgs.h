#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: a ROM, a map "Bank.Map" and a page digit.
struct StartupArgs {
    QString StartRom;
    QString StartMap;
    int StartPage = 255; // none

    // arguments without the program name; parameters beyond the third are ignored.
    static StartupArgs Parse(const QStringList& arguments);
};

class Messages;

// The two-language text shown when the Ini folder beside the program is missing.
QString MissingIniFolderText(const QString& programDir);
// Whether the Ini folder is there; if not, the user is told (the program then ends).
bool IniFolderPresent(const QString& programDir, Messages& messages);
