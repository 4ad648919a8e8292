#include "app/MessageBoxDialog.h"
#include "app/Session.h"
#include "app/SplashForm.h"
#include "app/StartupArgs.h"
#include "app/TolbrekMainForm.h"

#include <QApplication>
#include <QTimer>
#include <exception>

namespace {
// Errors a user's file can cause are shown and the program goes on.
class TolbrekApplication : public QApplication {
public:
    using QApplication::QApplication;
    MessageBoxDialog* Dialogs = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (Dialogs)
                Dialogs->ShowError(QString::fromUtf8(e.what()));
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    TolbrekApplication app(argc, argv);
    QApplication::setApplicationName("Tolbrek");
    QApplication::setOrganizationName("Ulvex");
    const QString programDir = QCoreApplication::applicationDirPath() + "/";
    // No language is loaded yet, so the box has its built-in caption "Error".
    MessageBoxDialog dialogs;
    if (!IniFolderPresent(programDir, dialogs))
        return 1;
    const StartupArgs args = StartupArgs::Parse(app.arguments().mid(1));
    app.Dialogs = &dialogs;
    Session session(programDir, dialogs, dialogs);
    dialogs.SetTexts(&session.Texts);

    TTolbrekMainForm window(session);
    dialogs.SetMainWindow(&window);
    TSplashForm splash(1000);
    splash.exec();
    window.show();
    QTimer::singleShot(0, &window, [&] { window.ApplyStartup(args); });
    return app.exec();
}
