#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class Session;

// Chooses the categories the open map has ("Gras", "Wasser", "Bäume",
// "Angel") and lays them out anew at a place asked for; a map without an
// entry gets one. Closes (accepted) once the change is written.
class TCreateWildePokemonForm : public QDialog {
    Q_OBJECT
public:
    explicit TCreateWildePokemonForm(Session& session, QWidget* parent = nullptr);

    // "OK": warns about categories that would start with empty slots, then
    // writes the change.
    void Cmd_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    Session& S;
    QLabel* Label1 = nullptr;
    std::array<QCheckBox*, 4> Boxes{};
    std::array<QLabel*, 4> Offsets{};
    QPushButton* Cmd_OK = nullptr;
    QPushButton* Cmd_Abbrechen = nullptr;
};
