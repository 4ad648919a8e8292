#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class Session;

// The language choice of the first start. Its own texts are English and
// stay so: it is shown before any language has been chosen.
class TSprachwahlForm : public QDialog {
    Q_OBJECT
public:
    explicit TSprachwahlForm(Session& session, QWidget* parent = nullptr);

    QComboBox* Choice() const { return Cbo_Sprache; }
    // "OK": the chosen language becomes the current one and is stored; the
    // window closes. Without a choice nothing happens.
    void Cmd_OKClick();

    // Whether the window belongs to this start: the first one (no language
    // stored yet) with at least one language to choose from.
    static bool Wanted(Session& session);

private:
    Session& S;
    QComboBox* Cbo_Sprache = nullptr;
    QPushButton* Cmd_OK = nullptr;
};
