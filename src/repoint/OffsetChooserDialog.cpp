/*
 * Runs the repoint form modally for each request and reads its result after it closes; a null or
 * non-widget owner falls back to MainWindow.
 */
#include "repoint/OffsetChooserDialog.h"

#include "repoint/UmpointenForm.h"

#include <QWidget>

RomOffset OffsetChooserDialog::ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) {
    QWidget* parent = qobject_cast<QWidget*>(owner);
    if (!parent)
        parent = MainWindow;
    TUmpointenForm form(S, parent);
    form.setAnzahl(byteCount);
    form.setWindowTitle(caption);
    form.exec();
    return form.getResult();
}
