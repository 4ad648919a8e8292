#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Session;
class ShellWindow;

// "Anbindungen": the tool window over the main window that edits the open
// map's connections one record at a time, and the box of side buttons that
// jump to the connected maps.
class TAnbindungenForm : public QWidget {
    Q_OBJECT
public:
    TAnbindungenForm(Session& session, QWidget* parent = nullptr);

    // Creates the window, wires the menu item and the toolbar picture, and
    // keeps the window in step with the open map.
    static void Install(ShellWindow& window);

    // Refills the window from the session's list (after a map load or save).
    void Laden();
    void Relabel();
    void ShowRecord(int number);
    void KnoepfeLaden();

    void AddClick();
    void RemoveClick();
    void SaveClick();
    void SideButtonClick(const QString& name);
    // "Nach oben" / "Nach unten": the current record moves by delta.
    void MoveClick(int delta);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FieldEdited(QLineEdit* field);
    void EnableFields(bool on);
    // Names the records whose stretch of the edge the current one shares.
    void ShowOverlaps();
    int Record() const; // 0-based; -1 when none

    Session& S;
    QSpinBox* Spin_AnbNr = nullptr;
    QComboBox* Cbo_Richtung = nullptr;
    QLineEdit* Txt_Verschiebung = nullptr;
    QLineEdit* Txt_MapBank = nullptr;
    QLineEdit* Txt_MapNr = nullptr;
    QLineEdit* Txt_Nullen = nullptr;
    QPushButton* Cmd_AnbHinzufugen = nullptr;
    QPushButton* Cmd_AnbEntfernen = nullptr;
    QPushButton* Cmd_AnbSpeichern = nullptr;
    QPushButton* Cmd_AnbHoch = nullptr;
    QPushButton* Cmd_AnbRunter = nullptr;
    QLabel* Lbl_Ueberschneidung = nullptr;
    QLabel* Lbl_Beschaedigt = nullptr;
    QWidget* Box = nullptr;
};
