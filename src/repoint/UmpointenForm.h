#pragma once

#include "rom/RomTypes.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class Session;

// The repoint dialog: the user either searches the ROM for free space and
// picks one of the blocks found, or types an offset. Opened modally for each
// request and freed afterwards; also the stand-alone free-space tool.
class TUmpointenForm : public QDialog {
    Q_OBJECT
public:
    explicit TUmpointenForm(Session& session, QWidget* parent = nullptr);

    // Bytes needed, in decimal; the list of earlier results goes.
    void setAnzahl(int count);
    void setOffset(const QString& text);
    // The offset chosen, -1 when none was; reading it resets it to -1.
    int32_t getResult();
    // The stand-alone tool: the accept button only closes the dialog.
    void SetToolMode(bool on) { ToolMode = on; }
    bool IsToolMode() const { return ToolMode; }

    void FormActivate();
    void Chk_Click();
    void Chk_SuchbereichClick();
    void Cmd_OKClick();
    void Lst_ErgebnissDblClick();
    void Lst_ErgebnissKeyUp();
    void Lst_ErgebnissMouseUp();
    void Txt_OffsetChange();
    void Cmd_UmpointenClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void BuildControls();
    void UpdateAcceptButton();
    // The number in a field, or nothing after the conversion error box.
    std::optional<int32_t> NumberIn(const QLineEdit* field);

    Session& S;
    int32_t PendingResult = -1;
    bool ToolMode = false;

    QRadioButton* Chk_Suchen = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Cbo_Byte = nullptr;
    QCheckBox* Chk_Suchbereich = nullptr;
    QLineEdit* Txt_Von = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Txt_Bis = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Txt_Anzahl = nullptr;
    QPushButton* Cmd_OK = nullptr;
    QListWidget* Lst_Ergebniss = nullptr;
    QRadioButton* Chk_Angeben = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Txt_Offset = nullptr;
    QPushButton* Cmd_Umpointen = nullptr;
};

// Opens the dialog as the free-space tool of the toolbar (Img_Find), owned
// by the main window.
void ShowFreeSpaceTool(Session& session, QWidget* mainWindow);
