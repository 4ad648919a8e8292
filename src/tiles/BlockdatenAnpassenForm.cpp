/*
 * Builds a modal dialog with one number field for each of the palettes 0 to 14 and turns the typed
 * numbers into a rewrite of one tileset's blocks. The fields start with their own number, so an
 * untouched row leaves its palette as it is. The button runs Anpassen, which gathers the fields
 * for PaletteRemap::Apply, and the dialog is accepted only when Anpassen returns true.
 */
#include "tiles/BlockdatenAnpassenForm.h"

#include "app/Session.h"
#include "tiles/BlockEditorForm.h"
#include "tiles/PaletteRemap.h"
#include "tiles/TilesetSide.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString Section = "BlockDatenAnpassenForm";

// The text is kept a second time as builtInText, so the wording from the code can still be read
// after another language has replaced the shown one.
template <typename W> W* Tagged(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* w = new W(text, parent);
    w->setObjectName(name);
    w->setProperty("tag", tag);
    w->setProperty("builtInText", text);
    return w;
}
} // namespace

TBlockdatenAnpassenForm::TBlockdatenAnpassenForm(Session& session, QWidget* parent)
    : QDialog(parent), S(session) {
    setObjectName("BlockDatenAnpassenForm");
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Tagged<QLabel>(this, "Lbl_VonPalette", 1, "Von Palette:"), 0, 0);
    grid->addWidget(Tagged<QLabel>(this, "Lbl_ZuPalette", 2, "Zu Palette:"), 0, 1);
    for (int p = 0; p < 15; ++p) {
        auto* from = new QLabel(QString::number(p), this);
        from->setObjectName("Lbl_Von" + QString::number(p));
        grid->addWidget(from, 1 + p, 0);
        Txt_Zu[p] = new QLineEdit(QString::number(p), this);
        Txt_Zu[p]->setObjectName("Txt_Zu" + QString::number(p));
        Txt_Zu[p]->setMaxLength(3);
        grid->addWidget(Txt_Zu[p], 1 + p, 1);
    }
    Rdo_Tileset1 = Tagged<QRadioButton>(this, "Rdo_Tileset1", 3, "Tileset1");
    Rdo_Tileset2 = Tagged<QRadioButton>(this, "Rdo_Tileset2", 4, "Tileset2");
    Rdo_Tileset1->setChecked(true);
    grid->addWidget(Rdo_Tileset1, 16, 0);
    grid->addWidget(Rdo_Tileset2, 16, 1);
    auto* run = Tagged<QPushButton>(this, "Cmd_Anpassen", 5, "Anpassen");
    grid->addWidget(run, 17, 0, 1, 2);
    // A rejected field leaves the dialog open with everything the user typed.
    connect(run, &QPushButton::clicked, this, [this] {
        if (Anpassen())
            accept();
    });
    SpracheAendern();
}

void TBlockdatenAnpassenForm::SpracheAendern() {
    setWindowTitle(S.Texts(Section, "Titel", "Blockdaten anpassen"));
    RelabelTagged(S, *this, Section);
}

bool TBlockdatenAnpassenForm::Anpassen() {
    PaletteRemap::Targets targets{};
    for (int p = 0; p < 15; ++p) {
        bool ok = false;
        // Only the form of the number is checked, not its range: Remapped keeps the low four bits,
        // so a typed 18 means palette 2.
        targets[size_t(p)] = Txt_Zu[p]->text().trimmed().toInt(&ok, 10);
        if (!ok) {
            S.Msg.ShowError(S.Texts("Allgemein", "44", "Ungültige Eingabe") + " (" + Txt_Zu[p]->text() + ")",
                            this);
            return false;
        }
    }
    PaletteRemap::Apply(S, TilesetSide(S, Rdo_Tileset1->isChecked()), targets, this);
    return true;
}
