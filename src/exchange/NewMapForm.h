#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class ShellWindow;

// "Neue Map": name, size and tilesets of a map made in memory, which then
// lives in map-file mode until it is saved to files or inserted. The main
// window's map-file items (new, open, save as) are wired from here.
class TMapForm : public QDialog {
    Q_OBJECT
public:
    explicit TMapForm(Session& session, QWidget* parent = nullptr);

    // Fills the fields from the open map (name, size, tilesets) and the
    // tileset lists from the profile, in the current language.
    void Prefill();
    void Btn_ErstellenClick();

    // Wires the items of the map menu, the toolbar picture and the map
    // page's "Neue Map erstellen" button.
    static void Install(ShellWindow& window);

private:
    void BuildControls();
    int NumberIn(const QLineEdit* field) const;
    // Names the map the header values and border come from.
    void ShowHeaderSource();

    Session& S;
    QLineEdit* Txt_Name = nullptr;
    QLineEdit* Txt_Breite = nullptr;
    QLineEdit* Txt_Hohe = nullptr;
    QComboBox* Cbo_Tileset1 = nullptr;
    QComboBox* Cbo_Tileset2 = nullptr;
    QLineEdit* Txt_HeaderVon = nullptr;
    QLabel* Lbl_HeaderQuelle = nullptr;
    QPushButton* Btn_Erstellen = nullptr;
    QPushButton* Btn_Abbrechen = nullptr;
};
