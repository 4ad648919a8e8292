#pragma once

#include <QWidget>

class HexEditWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Session;

// The map-script group of the header page's normal view: one entry at a
// time, chosen by number, with add, remove and "MapScripts Speichern".
class MapScriptsPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapScriptsPanel(Session& session, QWidget* parent = nullptr);

    // After LoadMapScripts (or a save): the controls and entry 0.
    void Fill();
    void Relabel();
    void FillTypeList();
    void ShowEntry(int index);

private:
    void EnableControls();
    void TypeChosen(int index);
    void FieldEdited(QLineEdit* field);
    void AddClick();
    void RemoveClick();
    void SaveClick();
    void OpenScriptClick();
    // The script viewer on the entry's script, or on every record's script
    // of a table entry.
    void ViewScriptClick();
    int Current() const;

    Session& S;
    QGroupBox* GroupBox11 = nullptr;
    QSpinBox* Spin_MapScriptNr = nullptr;
    QComboBox* Cbo_MapScriptTyp = nullptr;
    QLineEdit* Txt_MapScriptOffset = nullptr;
    HexEditWidget* Txt_MapScriptFlag = nullptr;
    HexEditWidget* Txt_MapScriptValue = nullptr;
    QLineEdit* Txt_MapScriptOffset2 = nullptr;
    QPushButton* Cmd_OpenMapScript = nullptr;
    QPushButton* Cmd_ViewMapScript = nullptr;
    QPushButton* Cmd_MapScriptHinzufuegen = nullptr;
    QPushButton* Cmd_MapScriptEntfernen = nullptr;
    QPushButton* Cmd_MapScriptsSpeichern = nullptr;
    QLabel* Lbl_MapScriptWarnung = nullptr;
    // Set while one entry is shown: the edit handlers then do nothing.
    bool ShowingEntry = false;
};
