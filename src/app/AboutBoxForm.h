#pragma once

#include <QDialog>

class QLabel;
class Session;

// The about box: program version and build date, and who made the active
// translation (from its "INI-Version" section).
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(Session& session, QWidget* parent = nullptr);

    // The texts without Tags, run by the relabelling after the Tags.
    Q_INVOKABLE void SpracheAendern();

private:
    Session& S;
    QLabel* Lbl_Version = nullptr;
    QLabel* Lbl_Kombiliert = nullptr;
    QLabel* Lbl_Trans_Sprache = nullptr;
    QLabel* Lbl_Trans_Version = nullptr;
    QLabel* Lbl_Trans_Name = nullptr;
    QLabel* Lbl_Trans_Kommentare = nullptr;
};
