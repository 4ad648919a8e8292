#include "app/InfoOptions.h"
#include "app/MessageBoxDialog.h"
#include "app/Session.h"
#include "app/SplashForm.h"
#include "app/StartupArgs.h"
#include "app/StartupProbe.h"
#include "app/TolbrekMainForm.h"
#include "text/SprachwahlForm.h"

#include <QApplication>
#include <algorithm>
#include <exception>

namespace {
const char UsageText[] = "usage: tolbrek [ROM [BANK.MAP [PAGE]]]\n"
                         "       tolbrek --help | --version\n"
                         "The map editor for Game Boy Advance Pokemon ROMs. Opens ROM, and in it the map\n"
                         "BANK.MAP (\"0.1\") on page PAGE: 0 map, 1 movement, 2 events, 3 wild Pokemon,\n"
                         "4 header. tolbrek-cli does the same work without a window.\n";

// Errors a user's file can cause are shown and the program goes on.
// Every event is handled as one action on the ROM: what its handler wrote
// is committed to the file when it returns (unless an action around it, a
// transaction of its own, is still running), and a handler that failed
// leaves the file as it was.
class TolbrekApplication : public QApplication {
public:
    using QApplication::QApplication;
    MessageBoxDialog* Dialogs = nullptr;
    TRom* Rom = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            const bool handled = QApplication::notify(receiver, event);
            if (Rom && Rom->TransactionDepth == 0 && Rom->HasPendingWrites())
                Rom->CommitAction();
            return handled;
        } catch (const std::exception& e) {
            if (Rom && Rom->TransactionDepth == 0)
                Rom->Rollback();
            if (Dialogs)
                Dialogs->ShowError(QString::fromUtf8(e.what()));
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    if (const int status = InfoOptions::Answer(argc, argv, "tolbrek", UsageText); status >= 0)
        return status;
    TolbrekApplication app(argc, argv);
    QApplication::setApplicationName("Tolbrek");
    QApplication::setOrganizationName("Ulvex");
    QApplication::setDesktopFileName("tolbrek");
    const QString programDir = QCoreApplication::applicationDirPath() + "/";
    // No language is loaded yet, so the box has its built-in caption "Error".
    MessageBoxDialog dialogs;
    if (!IniFolderPresent(programDir, dialogs))
        return 1;
    const StartupArgs args = StartupArgs::Parse(app.arguments().mid(1));
    app.Dialogs = &dialogs;
    Session session(programDir, dialogs, dialogs);
    app.Rom = &session.Rom;
    dialogs.SetTexts(&session.Texts);

    // The first start asks for the language; closing that window ends it.
    session.Texts.ReadLanguageList(session.Profile);
    if (TSprachwahlForm::Wanted(session)) {
        TSprachwahlForm choice(session);
        if (choice.exec() != QDialog::Accepted)
            return 0;
    }

    TTolbrekMainForm window(session);
    dialogs.SetMainWindow(&window);
    StartupProbe::InstallIfAsked(&window, "MapBox", [&window, &session] {
        // The other maps of the list in its order, round and round.
        QStringList refs;
        for (int node : session.MapList.TreeOrder())
            if (const MapListNode& n = session.MapList.Node(node); n.Kind == MapNodeKind::Map)
                refs << QString("%1.%2").arg(n.Bank).arg(n.Map);
        if (refs.size() < 2)
            return false;
        const int shown = std::max(0, int(refs.indexOf(session.CurrentMapRef)));
        emit window.OpenMapRequested(refs[(shown + 1) % refs.size()]);
        return true;
    });
    // The command line is used before the first paint, so the map named
    // there is what the window first shows; the splash waits for nothing.
    window.ApplyStartup(args);
    window.ShowAsStored();
    if (session.Profile.ReadProfileBool("SplashBeimStart", ProfileSectionKind::Settings, true))
        (new TSplashForm(1000, &window))->ShowOver(&window);
    else
        TSplashForm::RecordVersion();
    const int status = app.exec();
    app.Rom = nullptr;
    return status;
}
