#pragma once

#include <QWidget>

class QLineEdit;
class Session;

// The header page's view of a map opened from a map file: such a map has no
// header in the ROM, only its size and tilesets, which change in memory.
class MapFileHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit MapFileHeaderView(Session& session, QWidget* parent = nullptr);

    void Fill();
    void Relabel();
    // "Tileset andern": loads the typed tileset numbers into the pair.
    void ChangeTilesetsClick();
    // "Grosse andern": the map's size in memory.
    void ChangeSizeClick();

private:
    Session& S;
    QLineEdit* Txt_MFH_Tileset1 = nullptr;
    QLineEdit* Txt_MFH_Tileset2 = nullptr;
    QLineEdit* Txt_MFH_Breite = nullptr;
    QLineEdit* Txt_MFH_Hoehe = nullptr;
};
