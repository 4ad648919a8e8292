#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStringListModel;
class Session;
class ShellWindow;

// The "WildePokemon" page: one category of the open map's wild Pokémon at a
// time, its rate and its slots (level range, species, chance). Edits go to
// WildEditing; "Speichern" writes them, "Erweitern" and the main window's
// "Neue WildePokes erstellen" choose the map's categories anew.
class TFrame_WildePokemon : public QWidget {
    Q_OBJECT
public:
    explicit TFrame_WildePokemon(Session& session, QWidget* parent = nullptr);

    // Wires the page to the window and the map core; the frame itself is
    // put on the wild page when the page is first entered.
    static void Install(ShellWindow& window);

    // Shows the session's wild state (Laden and the category change).
    void Refresh();
    // The texts without Tags (the category names, the notes); the Tags are
    // relabelled with the main window.
    void SpracheAendern();
    // The species lists, from the session's PokemonNameList.
    void FillSpeciesLists();

    // "Erweitern" and "Neue WildePokes erstellen": the create form, then the
    // map's wild Pokémon read anew.
    void CreateOrExtend(bool extend);

private:
    static TFrame_WildePokemon* Build(ShellWindow& window);
    static constexpr int Rows = 12;
    void Build();
    void CategoryChosen(int index);
    void LevelEdited(int row, bool maximum);
    void RateEdited();
    void RateBarMoved(int value);
    // The bar and the percentage (and, with inField, the rate field).
    void ShowRate(int rate, bool inField = true);

    Session& S;
    QComboBox* Cbo_Typ = nullptr;
    QLabel* Lbl_TypHinweis = nullptr;
    QLabel* Lbl_Saetze = nullptr;
    QLineEdit* Txt_Heufigkeit = nullptr;
    QSlider* Bar_Heufigkeit = nullptr;
    QLabel* Lbl_Heufigkeit = nullptr;
    std::array<QLabel*, Rows> RowLabel{};
    std::array<QLineEdit*, Rows> Txt_Level1P{};
    std::array<QLineEdit*, Rows> Txt_Level2P{};
    std::array<QComboBox*, Rows> Cbo_Pokemon{};
    // The species names, one list that every row's box shows.
    QStringListModel* SpeciesNames = nullptr;
    std::array<QLabel*, Rows> Lbl_Chance{};
    QPushButton* Cmd_Speichern = nullptr;
    QPushButton* Cmd_Erweitern = nullptr;
    QPushButton* Cmd_Create = nullptr; // the main window's "Neue WildePokes erstellen"
    QLabel* Note = nullptr;            // the main window's note for maps without data
};
