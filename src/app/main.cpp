#include "app/MessageBoxDialog.h"
#include "app/Session.h"
#include "app/SplashForm.h"
#include "app/StartupArgs.h"
#include "app/TolbrekMainForm.h"
#include "gfx/PictureExport.h"
#include "repoint/OffsetChooserDialog.h"
#include "repoint/UmpointenForm.h"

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
    OffsetChooserDialog offsetChooser(session, &window);
    session.Chooser = &offsetChooser;
    window.Wire("Img_Find", [&] { ShowFreeSpaceTool(session, &window); });
    window.Wire("SaveMapPic1", [&] { SaveMapPicture(session); });
    window.Wire("SaveBlockPalettePic1", [&] { SaveBlockPalettePicture(session); });
    // The picture items become usable once a block palette has been drawn.
    QObject::connect(&session.Gfx.Signals, &GfxSignals::BlockPaletteDrawn, &window, [&] {
        for (const char* item : {"SaveMapPic1", "SaveBlockPalettePic1", "SaveEventPic1"})
            window.SetItemEnabled(item, true);
    });
    TSplashForm splash(1000);
    splash.exec();
    window.show();
    QTimer::singleShot(0, &window, [&] { window.ApplyStartup(args); });
    return app.exec();
}
