#pragma once

#include "rom/HexKeyFilter.h"

#include <QLineEdit>

class QMenu;

// The edit field of every hex offset and value: typed a-f become A-F, other
// characters are swallowed, a paste (keys, context menu, middle button) or a
// drop inserts only the hex digits of its text, and the editing and
// navigation keys work as in any field. Like the key filter it is built on,
// it filters what the user types, not what the program shows: setText() is
// taken as given, so a field may show "$" + offset.
//
// A "$" before the digits marks the field as hex (unless its text brings
// its own "$"); it is drawn, not part of the text.
class HexEditWidget : public QLineEdit {
    Q_OBJECT
public:
    static constexpr char HexMark = '$';

    explicit HexEditWidget(QWidget* parent = nullptr);

    // Whether the drawn "$" is shown: the field reads hex and its text does
    // not start with a "$" of its own.
    bool ShowsHexMark() const;
    // A field that takes a decimal number through the hex key filter (the
    // map size, the tileset numbers) must not look hex.
    void SetDecimal(bool decimal);

    // Inserts the hex digits of the clipboard text at the caret.
    void PasteHex();
    // The field's context menu, whose "paste" inserts only hex digits. The
    // caller owns it.
    QMenu* CreateHexContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InsertHex(const QString& text);

    HexKeyFilter Filter;
    bool Decimal = false;
};
