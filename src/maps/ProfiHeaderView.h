#pragma once

#include "rom/RomTypes.h"

#include <QWidget>

class PictureView;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

// The professional view of the header page: the raw bytes of the map
// header, the layout and both tileset headers, every pointer an editable
// offset, each group with its "Speichern und Map Neu Laden".
class ProfiHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit ProfiHeaderView(Session& session, QWidget* parent = nullptr);

    void Fill();
    void Relabel();
    // The map header's group; a layout opened without a map has none.
    void ShowHeaderGroup(bool shown);

    // The edits (also run by the fields' change signals).
    void HeaderOffsetEdited(int kind, const QString& text);
    void HeaderBytesEdited(const QString& text);
    void FooterFieldEdited(QLineEdit* field);
    void FooterBytesEdited(const QString& text);
    void TilesetBytesEdited(bool primary, const QString& text);
    void SaveHeaderClick();
    void SaveFooterClick();
    void SaveTilesetsClick();
    void BorderTextEdited(const QString& text);

private:
    QLabel* Label(const char* field, QWidget* parent);
    QLineEdit* Field(const char* name, QWidget* parent);
    void FillHeaderBytes();
    void FillFooterFields();
    static RomOffset OffsetOf(const QString& text);

    Session& S;
    QLineEdit* HeaderOffsets[4] = {};
    QPushButton* Cmd_MapEinstellungen_Speichern = nullptr;
    QPushButton* Cmd_MapDaten_Speichern = nullptr;
    QPushButton* Cmd_TilesetDaten_Speichern = nullptr;
    PictureView* RandBox = nullptr;
    QLineEdit* Txt_Rand = nullptr;
};
