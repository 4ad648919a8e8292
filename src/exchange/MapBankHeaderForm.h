#pragma once

#include <QDialog>

class QGridLayout;
class QLineEdit;
class Session;
class ShellWindow;

// "MapBankHeader": every bank with its map list, its number of maps and its
// reserved entries, which can be set anew; new banks; and the reserves of
// the bank table and the footer table. Built for each opening.
class TMapBankHeaderForm : public QDialog {
    Q_OBJECT
public:
    explicit TMapBankHeaderForm(Session& session, QWidget* parent = nullptr);

    void Cmd_NeueBankClick();
    // "Änderungen übernehmen": moves the tables; closes the window when done.
    void Cmd_UebernehmenClick();

    // Opens the window modally (from the menu or the insertion window).
    static void ShowModal(Session& session, QWidget* parent);
    // Wires "MapBankHeader Managen".
    static void Install(ShellWindow& window);

private:
    void AddLine(int bank, const QString& offset, int maps, int reserve);

    Session& S;
    QGridLayout* Lines = nullptr;
    int AddedBanks = 0;
    QLineEdit* Txt_AnzBank = nullptr;
    QLineEdit* Txt_AnzMap = nullptr;
};
