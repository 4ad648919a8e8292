#include "selection/ReplaceBlockDialog.h"

#include "app/Session.h"
#include "selection/BlockUsageDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr const char* Section = "Auswahl";

QSpinBox* HexSpin(QWidget* parent, const char* name, int maximum, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setDisplayIntegerBase(16);
    spin->setRange(0, maximum);
    spin->setValue(value);
    return spin;
}
} // namespace

ReplaceBlockDialog::ReplaceBlockDialog(Session& session, int block, QWidget* parent)
    : QDialog(parent), S(session) {
    setObjectName("ReplaceBlockDialog");
    setWindowTitle(S.Texts(Section, "30", "Block ersetzen"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    From = HexSpin(this, "Spin_Von", 0x3FF, block & 0x3FF);
    To = HexSpin(this, "Spin_Nach", 0x3FF, S.Gfx.Selection.SelectedBlock & 0x3FF);
    form->addRow(S.Texts(Section, "31", "Block"), From);
    form->addRow(S.Texts(Section, "32", "ersetzen durch"), To);
    auto* permissionRow = new QHBoxLayout;
    SetPermission = new QCheckBox(S.Texts(Section, "33", "Bewegungsdaten setzen auf"), this);
    SetPermission->setObjectName("Chk_GehDatenSetzen");
    Permission = HexSpin(this, "Spin_GehDaten", 0x3F, S.MapEdit.SelectedPermission & 0x3F);
    Permission->setEnabled(false);
    permissionRow->addWidget(SetPermission);
    permissionRow->addWidget(Permission);
    permissionRow->addStretch(1);
    form->addRow(permissionRow);
    layout->addLayout(form);

    OpenMap = new QRadioButton(S.Texts(Section, "34", "in der offenen Map"), this);
    OpenMap->setObjectName("Opt_OffeneMap");
    SamePair =
        new QRadioButton(S.Texts(Section, "35", "in allen Maps mit den Tilesets der offenen Map"), this);
    SamePair->setObjectName("Opt_TilesetPaar");
    AllMaps = new QRadioButton(S.Texts(Section, "36", "in allen Maps, die den Block verwenden"), this);
    AllMaps->setObjectName("Opt_AlleMaps");
    OpenMap->setChecked(true);
    for (QRadioButton* option : {OpenMap, SamePair, AllMaps})
        layout->addWidget(option);

    Preview = BlockUsageDialog::MakeList(S, this, "Tree_Vorschau");
    layout->addWidget(Preview, 1);
    Summary = new QLabel(this);
    Summary->setObjectName("Lbl_Vorschau");
    layout->addWidget(Summary);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("Cmd_OK");
    buttons->button(QDialogButtonBox::Ok)->setText(S.Texts(Section, "37", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cmd_Abbrechen");
    buttons->button(QDialogButtonBox::Cancel)->setText(S.Texts(Section, "38", "Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReplaceBlockDialog::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QSpinBox* spin : {From, To, Permission})
        connect(spin, &QSpinBox::valueChanged, this, &ReplaceBlockDialog::Replan);
    connect(SetPermission, &QCheckBox::toggled, this, [this](bool on) {
        Permission->setEnabled(on);
        Replan();
    });
    for (QRadioButton* option : {OpenMap, SamePair, AllMaps})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Replan();
        });
    Replan();
    resize(460, 440);
}

void ReplaceBlockDialog::Replan() {
    const BlockUsage::Scope scope = OpenMap->isChecked()    ? BlockUsage::Scope::OpenMap
                                    : SamePair->isChecked() ? BlockUsage::Scope::OpenMapsPair
                                                            : BlockUsage::Scope::AllMaps;
    const std::optional<int> permission =
        SetPermission->isChecked() ? std::optional<int>(Permission->value()) : std::nullopt;
    Plan = BlockUsage::Plan(S, BlockUsage::TilesetOf(S, From->value()), From->value(), To->value(),
                            permission, scope);
    BlockUsageDialog::FillList(S, Preview, Plan.Maps);
    Summary->setText(
        S.Texts(Section, "39", "%1 Felder in %2 Maps.").arg(Plan.CellCount()).arg(Plan.Maps.size()));
}

void ReplaceBlockDialog::Confirm() {
    if (Plan.Maps.empty()) {
        reject();
        return;
    }
    if (BlockUsage::ApplyAsked(S, Plan, this))
        accept();
}
