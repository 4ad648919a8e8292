#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class HexEditWidget;
class Session;

// The groups "Benutzte Tilesets:" and "MapGrosse:" of the header page's
// normal view: the open map's tileset numbers and size, with the buttons
// that change them in the ROM at once; and the layout's number in the
// layout table, with the button that opens the layout without its map.
class MapLayoutPanel : public QWidget {
    Q_OBJECT
public:
    explicit MapLayoutPanel(Session& session, QWidget* parent = nullptr);

    // Shows the open map's numbers (the tileset numbers and the map size).
    void Fill();
    void Relabel();

    // "Tileset andern" and "Grosse andern"; a field that holds no decimal
    // integer raises the conversion error (shown by the application).
    void ChangeTilesetsClick();
    void ResizeMapClick();
    // "Layout öffnen": the open map's layout without the map.
    void OpenLayoutClick();

    static int FieldNumber(const QString& text);

signals:
    // The layout was opened from here.
    void LayoutOpened();

private:
    void FillLayoutEntry();

    Session& S;
    QGroupBox* TilesetGroup = nullptr;
    QGroupBox* SizeGroup = nullptr;
    HexEditWidget* Txt_HeaderTile1 = nullptr;
    HexEditWidget* Txt_HeaderTile2 = nullptr;
    HexEditWidget* Txt_MapBreite = nullptr;
    HexEditWidget* Txt_MapHoehe = nullptr;
    QPushButton* Cmd_TilesetAendern = nullptr;
    QPushButton* Cmd_GroesseAendern = nullptr;
    QGroupBox* LayoutGroup = nullptr;
    QLabel* Lbl_LayoutNummer = nullptr;
    QLabel* Lbl_LayoutMaps = nullptr;
    QPushButton* Cmd_LayoutOeffnen = nullptr;
};
