#pragma once

#include <QString>

class QObject;
class Session;

// The view settings of the map pages behind the "Einstellungen" menu. The
// check items store their settings themselves; these apply them.
namespace MapViewMenus {
// "Gitter": the block palette is drawn anew with or without the grid, and
// when a map page (Map, Geh Daten, Events) is shown the map picture and the
// picture of the page shown; otherwise the map picture waits for the page.
void ApplyGrid(Session& session, bool mapPageShown);

// "BlockPaletteBreite": asks for the new width (decimal). A text that is not
// a number raises the conversion error, a width below 1 is refused with
// "Ungültige Eingabe"; either way nothing changes. Gives true when the
// width was stored and the palette drawn anew.
bool ChangeBlockPaletteWidth(Session& session, QObject* owner = nullptr);

// "Geh Daten Transparenz": asks for the map picture's share in the overlay,
// 0 .. 1 with the system's decimal separator. Anything else is refused with
// "Ungültige Eingabe". Gives true when the value was stored.
bool ChangeTransparency(Session& session, QObject* owner = nullptr);
// The answer as a share 0 .. 1, or a negative value when it is none.
double ParseTransparency(const QString& text);
} // namespace MapViewMenus
