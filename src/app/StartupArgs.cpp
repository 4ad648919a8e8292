/*
 * Reads the start-up parameters by position and checks that the Ini folder exists, reporting a
 * missing one in German and English.
 */
#include "app/StartupArgs.h"

#include "rom/Messages.h"

#include <QDir>

StartupArgs StartupArgs::Parse(const QStringList& arguments) {
    StartupArgs args;
    if (arguments.size() >= 1)
        args.StartRom = arguments[0];
    if (arguments.size() >= 2)
        args.StartMap = arguments[1];
    // The empty check must come before the first character is read. One digit counts: "3x" gives
    // page 3, while "x3" or an empty string keeps 255.
    if (arguments.size() >= 3 && !arguments[2].isEmpty() && arguments[2][0] >= '0' && arguments[2][0] <= '9')
        args.StartPage = arguments[2][0].digitValue();
    return args;
}

QString MissingIniFolderText(const QString& programDir) {
    const QString folder = "\"" + programDir + "Ini/\"";
    return "Der Ordner " + folder + " existiert nicht. Alle \".ini\"-Dateien müssen in diesem Ordner und den "
           "entschprechenden Unterordnern sein, ansonnsten funktioniert Tolbrek nicht. Bitte korrigieren Sie dies!" +
           QChar(10) + QChar(13) + "The directory " + folder + " does not exist. All \".ini\"-files have to be placed "
           "inside that directory and the respective sub-directories, or Tolbrek will not work. Please correct this!";
}

bool IniFolderPresent(const QString& programDir, Messages& messages) {
    // "Ini" is appended directly, so programDir must end with a slash.
    if (QDir(programDir + "Ini").exists())
        return true;
    messages.ShowError(MissingIniFolderText(programDir));
    return false;
}
