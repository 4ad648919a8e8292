#include "app/RomCommit.h"

#include "app/Session.h"
#include "rom/Conversions.h"

namespace RomCommit {

void Install(Session& s) {
    s.Rom.ActionCommitter = [&s] { return CommitPending(s); };
}

bool CommitPending(Session& s) {
    TRom::CommitResult result = s.Rom.Commit();
    if (result == TRom::CommitResult::ChangedOnDisk) {
        const Messages::Answer answer = s.Msg.AskYesNoCancel(
            ExpandLineBreaks(
                s.Texts("Allgemein", "2101",
                        "Die ROM-Datei wurde seit dem Öffnen von einem anderen Programm geändert."
                        "\\n\\nJa: sie mit dem Stand von Tolbrek überschreiben\\nNein: sie neu "
                        "laden (diese Änderung wird verworfen)\\nAbbrechen: nichts schreiben")) +
            "\n\n" + s.Rom.FileName);
        if (answer == Messages::Answer::Yes) {
            result = s.Rom.Commit(QString(), true);
        } else {
            s.Rom.Rollback();
            if (answer == Messages::Answer::No && s.ReloadRom)
                s.ReloadRom();
            return false;
        }
    }
    if (result == TRom::CommitResult::Written)
        return true;
    s.Msg.ShowError(s.Texts("Allgemein", "2102", "Die Änderung wurde nicht in die ROM geschrieben:") + " " +
                    s.Rom.CommitError + ".\n" + s.Texts("Allgemein", "2103", "Die Datei ist unverändert."));
    s.Rom.Rollback();
    return false;
}

} // namespace RomCommit
