/*
 * Builds the splash dialog, centres it over a window and closes it by timer or click. Both ways go
 * through accept() and so end in done(), which stores the version and the program's path.
 */
#include "app/SplashForm.h"

#include "rom/Registry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TSplashForm::TSplashForm(int milliseconds, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
    setObjectName("SplashForm");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Tolbrek", this);
    QFont font = title->font();
    font.setPointSize(28);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto* notice = new QLabel("Map editor for GBA Pokémon ROMs\nVersion " TOLBREK_VERSION, this);
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(notice);
    setStyleSheet("TSplashForm { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2b6e3f, stop:1 #123a20); }"
                  "QLabel { color: white; }");
    resize(360, 180);
    // With the dialog as context, the timer's call is dropped if the dialog is deleted first.
    QTimer::singleShot(milliseconds, this, &QDialog::accept);
}

void TSplashForm::ShowOver(QWidget* window) {
    // With the window's centre at (500, 400) and this 360 by 180 dialog, whose own centre is (179,
    // 89), the corner goes to (321, 311).
    if (window)
        move(window->geometry().center() - rect().center());
    show();
}

void TSplashForm::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    accept();
}

void TSplashForm::done(int result) {
    QDialog::done(result);
    RecordVersion();
}

void TSplashForm::RecordVersion() {
    RegWriteString("Software\\Ulvex\\Tolbrek", "Version", TOLBREK_VERSION);
    RegWriteString("Software\\Ulvex\\Tolbrek", TOLBREK_VERSION, QCoreApplication::applicationFilePath());
}
