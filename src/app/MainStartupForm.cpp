// The command line's arguments, used once when the main window starts.
#include "app/TolbrekMainForm.h"

#include "app/Session.h"

#include <QFileInfo>

void TTolbrekMainForm::ApplyStartup(const StartupArgs& args) {
    if (args.StartRom.isEmpty())
        return;
    S.Rom.Close();
    S.Rom.FileName = QFileInfo(args.StartRom).absoluteFilePath();
    // A missing path or a folder is reported by the ROM layer, as for the
    // command-line tool; the window then stays without a ROM.
    S.Rom.Open();
    if (!S.Rom.IsOpen)
        return;
    if (IsChecked("ErstelleBackupvoroffnen1"))
        S.Rom.MakeBackup();
    Load1Click(true);
    if (S.Rom.IsOpen && !args.StartMap.isEmpty()) {
        emit OpenMapRequested(args.StartMap);
        if (S.CurrentMapRef == args.StartMap && !NoMapShown() && args.StartPage <= PageHeader)
            PageControl->setCurrentIndex(args.StartPage);
    }
}
