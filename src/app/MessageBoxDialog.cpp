/*
 * Turns the core's messages and questions into modal Qt dialogs and hands the user's choice back
 * as a plain return value. Each call first settles on a parent window, starting from the owner it
 * was given. The message boxes also look up their titles in the language texts. A call returns
 * only after its dialog has closed.
 */
#include "app/MessageBoxDialog.h"

#include "rom/UiText.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

QString MessageBoxDialog::Caption(const QString& key, const QString& fallback) const {
    return Texts ? (*Texts)("Allgemein", key, fallback) : fallback;
}

QWidget* MessageBoxDialog::Owner(QObject* owner) const {
    // A null owner, or one that is not a widget, fails this cast and falls through to the active
    // window.
    if (auto* widget = qobject_cast<QWidget*>(owner))
        return widget;
    // With no visible active window the main window is the parent; before SetMainWindow that is
    // null, so the dialog has none.
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : MainWindow;
}

void MessageBoxDialog::ShowInfo(const QString& text, QObject* owner) {
    QMessageBox::information(Owner(owner), Caption("01", "Info"), text);
}

void MessageBoxDialog::ShowError(const QString& text, QObject* owner) {
    QMessageBox::critical(Owner(owner), Caption("02", "Error"), text);
}

bool MessageBoxDialog::AskYesNo(const QString& text, QObject* owner) {
    return QMessageBox::question(Owner(owner), Caption("00", "Frage"), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Messages::Answer MessageBoxDialog::AskYesNoCancel(const QString& text, QObject* owner) {
    const auto button = QMessageBox::question(Owner(owner), Caption("00", "Frage"), text,
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return button == QMessageBox::Yes ? Answer::Yes : button == QMessageBox::No ? Answer::No : Answer::Cancel;
}

QString MessageBoxDialog::OpenFileName(const QString& preset, const QString& filter, QObject* owner) {
    return QFileDialog::getOpenFileName(Owner(owner), {}, preset, DialogFilter(filter));
}

QString MessageBoxDialog::SaveFileName(const QString& preset, const QString& filter, QObject* owner) {
    return QFileDialog::getSaveFileName(Owner(owner), {}, preset, DialogFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool MessageBoxDialog::InputText(const QString& caption, const QString& prompt, QString& value, QObject* owner) {
    bool ok = false;
    const QString answer = QInputDialog::getText(Owner(owner), caption, prompt, QLineEdit::Normal, value, &ok);
    // A cancelled dialog returns an empty string, so copying it regardless would wipe the caller's
    // text.
    if (ok)
        value = answer;
    return ok;
}
