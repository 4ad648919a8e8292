/*
 * Cuts the option out by position: ROM --to X FILE leaves ROM FILE.
 */
#include "cli/CopyOption.h"

bool TakeCopyOption(QStringList& args, QString& copy) {
    const qsizetype to = args.indexOf("--to");
    if (to < 0)
        return true;
    if (to + 1 >= args.size())
        return false;
    copy = args[to + 1];
    args.remove(to, 2);
    return !args.contains("--to");
}
