#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;
class Session;

// "Blockdaten anpassen": which palette each palette of a tileset's blocks
// becomes. Accepted once the blocks have been rewritten.
class TBlockdatenAnpassenForm : public QDialog {
    Q_OBJECT
public:
    explicit TBlockdatenAnpassenForm(Session& session, QWidget* parent = nullptr);

    void SpracheAendern();
    // "Anpassen": reads the 15 fields; a field that is no number stops it
    // before anything is written.
    bool Anpassen();

private:
    Session& S;
    QLineEdit* Txt_Zu[15] = {};
    QRadioButton* Rdo_Tileset1 = nullptr;
    QRadioButton* Rdo_Tileset2 = nullptr;
};
