#pragma once

#include <QImage>
#include <QWidget>

#include "worldmap/WorldMapPicture.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class PictureView;
class Session;
class ShellWindow;

// The world map editor: the region map with its square grid, which map name
// each square holds, the names' positions, and their fly and show flags.
// A stay-on-top tool window; every showing reloads the open ROM's data.
class TWeltkarteForm : public QWidget {
    Q_OBJECT
public:
    explicit TWeltkarteForm(Session& session, QWidget* parent = nullptr);

    // Wires the menu item and the toolbar picture, and follows the maps the
    // main window opens.
    static void Install(ShellWindow& window);

    // Selects the square of the open map's name (only while shown).
    void ShowAktuallWorldMapPosition(bool allowSwitch);
    // Selects a square as a click on the picture does.
    void SelectSquare(int x, int y);
    int SelectedX() const { return SquareX; }
    int SelectedY() const { return SquareY; }
    const QImage& Picture() const { return Shown; }
    // The texts without Tags: the caption, the lower group's title, the
    // lists' "empty" item and the caption of Cmd_GotoFlugPos.
    Q_INVOKABLE void SpracheAendern();

signals:
    // Cmd_GotoFlugPos opened a map: the main window shows its fly positions.
    void FlyTargetOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void FormShow();
    void Redraw();
    void PlaceSelection();
    void ShowSelectionPicture();
    // The scale of "Cbo_Zoom": 1x, 2x, 3x, or the largest that fits.
    void ApplyZoom();
    int FittingScale() const;
    static constexpr int FitZoom = 0;
    int Layers() const;
    void ShowValue(int layer);
    void ValueTyped(int layer);
    void NameChosen(int layer, int index);
    void ShowFlags();
    void ShowFly(int value);
    void SaveFlag(int layer);
    void SaveLowerPosition();
    void SaveUpperPosition();
    void ShowUpperPosition(int value);
    void UpperPositionMissing();
    void InstallRoutines();
    void GotoFlyTarget();
    void SwitchWorldMap(int index);
    void Blink();
    int FieldValue(int layer) const;
    void SetValueText(int layer, int value);

    Session& S;
    WorldMapPicture::Art Art;
    QImage Shown;
    int SquareX = 0, SquareY = 0;
    bool Dragging = false;
    int BlinkPhase = 0;
    int ShownMapIndex = 0;
    int FlyBank = -1, FlyMap = -1;
    bool GotoOpensMapOnly = false; // a fly value without a target

    QWidget* WorldmapArea = nullptr;
    PictureView* WorldmapBox = nullptr;
    QComboBox* Cbo_Zoom = nullptr;
    QLabel* Img_Auswahl = nullptr;
    QTimer* BlinkTimer = nullptr;
    QCheckBox* Chk_Farbe = nullptr;
    QLabel* Lbl_PosX = nullptr;
    QLabel* Lbl_PosY = nullptr;
    QComboBox* Cbo_Anzahl = nullptr;
    QLineEdit* Txt_WorldMap1Bis = nullptr;
    QGroupBox* Grp_Unten = nullptr;
    QGroupBox* Grp_Oben = nullptr;
    QLineEdit* Txt_Wert[2] = {nullptr, nullptr};
    QComboBox* Cbo_NamenListe[2] = {nullptr, nullptr};
    QLineEdit* Txt_PosX[2] = {nullptr, nullptr};
    QLineEdit* Txt_PosY[2] = {nullptr, nullptr};
    QLineEdit* Txt_Breite = nullptr;
    QLineEdit* Txt_Hoehe = nullptr;
    QLabel* Lbl_Breite = nullptr;
    QLabel* Lbl_Hoehe = nullptr;
    QLineEdit* Txt_Offset[2] = {nullptr, nullptr};
    QLineEdit* Txt_Name[2] = {nullptr, nullptr};
    QPushButton* Cmd_NameSpeichern[2] = {nullptr, nullptr};
    QLineEdit* Txt_FlugShowFlag[2] = {nullptr, nullptr};
    QPushButton* Cmd_SaveFlugShowFlag[2] = {nullptr, nullptr};
    QLineEdit* Txt_FlugWert = nullptr;
    QLineEdit* Txt_FlugPosWerte = nullptr;
    QPushButton* Cmd_GotoFlugPos = nullptr;
    QPushButton* Cmd_MapSpeichern = nullptr;
    QCheckBox* Chk_ReadFlugFlags = nullptr;
    QCheckBox* Chk_BlauPos = nullptr;
    QPushButton* Cmd_FlagRoutine = nullptr;
};
