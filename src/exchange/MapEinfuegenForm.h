#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class ShellWindow;

// "Map Einfügen": where the open map goes in the ROM. Into a reserved entry
// of a bank, into room made first, or in place of a map.
class TMapEinfuegenForm : public QDialog {
    Q_OBJECT
public:
    explicit TMapEinfuegenForm(Session& session, QWidget* parent = nullptr);

    // Fills the lists from the session's counters; each bank list keeps its
    // choice.
    void Refresh();
    void Cmd_EinfuegenClick();
    void Cmd_Erstellen_und_EinfuegenClick();
    void Cmd_ErsetzenClick();
    bool Inserted() const { return InsertResult; }

    // Wires "Map Einfugen" and the toolbar picture.
    static void Install(ShellWindow& window);

protected:
    void done(int result) override;

private:
    void BuildControls();
    void ShowReserve();
    void FillMapNumbers();
    // A map file takes the header values of the map named in Txt_HeaderVon
    // (none when it is empty).
    bool TakeHeaderValues();

    Session& S;
    bool InsertResult = false;
    QLabel* Lbl_SpeicherOrt = nullptr;
    QLineEdit* Txt_HeaderVon = nullptr;
    QLabel* Lbl_HeaderQuelle = nullptr;
    QPushButton* Cmd_MapBankHeader = nullptr;
    QComboBox* Cbo_ErsetzenBank = nullptr;
    QComboBox* Cbo_MapNr = nullptr;
    QPushButton* Cmd_Ersetzen = nullptr;
    QComboBox* Cbo_VorhandenBank = nullptr;
    QLabel* Lbl_AnzMaps = nullptr;
    QPushButton* Cmd_Einfuegen = nullptr;
    QComboBox* Cbo_NeuBank = nullptr;
    QLineEdit* Txt_AnzNeuerMaps = nullptr;
    QPushButton* Cmd_Erstellen_und_Einfuegen = nullptr;
};
