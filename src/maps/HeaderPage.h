#pragma once

#include <QWidget>

class HexEditWidget;
class MapLayoutPanel;
class MapScriptsPanel;
class ProfiHeaderView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class ShellWindow;

// The "Header" page: the normal view (name, music, weather, map type, cave,
// battle type, show name and its neighbouring flags, tilesets and size, the
// map scripts), the professional view of the raw records, and the view of
// a map opened from a map file. Edits go into the edited header and set
// HeaderChanged; the save prompts write them.
class HeaderPage : public QWidget {
    Q_OBJECT
public:
    HeaderPage(Session& session, ShellWindow& window, QWidget* parent = nullptr);

    // Wires "Profi Header Ansicht" and the page's hooks; the page itself is
    // built when first entered, showing the open ROM and map.
    static void Install(ShellWindow& window);

    // Chooses the view for the open map and fills it.
    void ShowHeaderPage();
    void Relabel();
    // Rebuilds the value lists (language change, ROM load), keeping the selections.
    void FillLists();

    // "Namen andern".
    void NameAendernClick();

private:
    static HeaderPage* Build(ShellWindow& window);
    void BuildNormalView();
    void FillNormalView();
    // A layout without a map: only the layout groups (the note above says why).
    void FillLayoutView();
    void ShowHeaderGroups(bool shown);
    void NameChosen(int index);
    void NewNameEdited();
    // How many maps show the chosen name (a rename changes it for all).
    void ShowNameUsers(int index);
    void MusicTyped();
    void MusicChosen(int index);
    void ByteChosen(QComboBox* box, int value);
    void SelectValue(QComboBox* box, int value);
    void FlagToggled();
    void Edited();

    Session& S;
    ShellWindow& Window;
    QWidget* NormalView = nullptr;
    ProfiHeaderView* ProfiView = nullptr;
    QWidget* MapFileView = nullptr;
    MapLayoutPanel* Layout = nullptr;
    MapScriptsPanel* Scripts = nullptr;
    QLabel* SorryHeader = nullptr;
    QLabel* Lbl_LayoutOhneHeader = nullptr;
    QWidget* NameGroup = nullptr;
    QWidget* SettingsGroup = nullptr;

    QComboBox* Cbo_Name = nullptr;
    QLineEdit* Txt_NeuerName = nullptr;
    QLabel* Lbl_NeuerName = nullptr;
    QLabel* Lbl_NameGeteilt = nullptr;
    QPushButton* Cmd_NameAendern = nullptr;
    HexEditWidget* Txt_Musik = nullptr;
    QComboBox* Cbo_Musik = nullptr;
    QComboBox* Cbo_Wetter = nullptr;
    QComboBox* Cbo_Typ = nullptr;
    QComboBox* Cbo_Hoehle = nullptr;
    QComboBox* Cbo_KampfTyp = nullptr;
    QComboBox* Cbo_NameAnzeigen = nullptr;
    QCheckBox* Chk_Fahrrad = nullptr;
    QCheckBox* Chk_Flucht = nullptr;
    QCheckBox* Chk_Rennen = nullptr;
    // The game bytes of the name typed into Txt_NeuerName.
    QByteArray NewNameBytes;
};
