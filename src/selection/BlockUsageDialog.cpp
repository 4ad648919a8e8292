#include "selection/BlockUsageDialog.h"

#include "app/Session.h"
#include "maps/MapHeaderScan.h"
#include "maps/MapJson.h"
#include "maps/MapOpening.h"
#include "maps/MapTables.h"
#include "rom/Conversions.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr const char* Section = "Auswahl";
constexpr int NameByte = 0x14; // of the map header

QString NameOf(Session& s, const BlockUsage::Use& use) {
    const RomOffset header = MapHeaderScan::HeaderOf(s, use.Bank, use.Map);
    if (header == 0)
        return {};
    return MapJson::ListedName(s, uint8_t(MapTables::QuietRead(s.Rom, header + NameByte, 1)[0]));
}
} // namespace

QTreeWidget* BlockUsageDialog::MakeList(Session& s, QWidget* parent, const char* name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({s.Texts(Section, "21", "Map"), s.Texts(Section, "28", "Name"),
                           s.Texts(Section, "22", "Tilesets"), s.Texts(Section, "23", "Felder")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

void BlockUsageDialog::FillList(Session& s, QTreeWidget* list, const std::vector<BlockUsage::Use>& uses) {
    list->clear();
    for (const BlockUsage::Use& use : uses) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, use.Ref());
        item->setText(1, NameOf(s, use));
        item->setText(2, QString::number(use.PrimaryTileset) + " / " + QString::number(use.SecondaryTileset));
        item->setText(3, QString::number(use.Cells));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

BlockUsageDialog::BlockUsageDialog(Session& session, int block, bool canJump, QWidget* parent)
    : QDialog(parent), S(session), Block(block & 0x3FF), CanJump(canJump) {
    setObjectName("BlockUsageDialog");
    const int tileset = BlockUsage::TilesetOf(S, Block);
    setWindowTitle(S.Texts(Section, "20", "Verwendung von Block %1").arg(Hex(Block, 3)));
    auto* layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName("Lbl_Verwendung");
    layout->addWidget(Summary);
    Tree = MakeList(S, this, "Tree_Verwendung");
    layout->addWidget(Tree, 1);

    const std::vector<BlockUsage::Use> uses = BlockUsage::Find(S, tileset, Block);
    FillList(S, Tree, uses);
    int cells = 0;
    for (const BlockUsage::Use& use : uses)
        cells += use.Cells;
    const bool primary = BlockUsage::IsPrimaryBlock(S, Block);
    Summary->setText(
        (primary ? S.Texts(Section, "24", "Block %1 des Tilesets %2 (Tileset 1): %3 Maps, %4 Felder.")
                 : S.Texts(Section, "25", "Block %1 des Tilesets %2 (Tileset 2): %3 Maps, %4 Felder."))
            .arg(Hex(Block, 3))
            .arg(tileset)
            .arg(uses.size())
            .arg(cells));

    auto* buttons = new QDialogButtonBox(this);
    if (CanJump) {
        QPushButton* jump =
            buttons->addButton(S.Texts(Section, "26", "Springen"), QDialogButtonBox::AcceptRole);
        jump->setObjectName("Cmd_Springen");
        jump->setEnabled(!uses.empty());
        connect(jump, &QPushButton::clicked, this, [this] {
            if (JumpTo(Tree->indexOfTopLevelItem(Tree->currentItem())))
                accept();
        });
        connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
            if (JumpTo(Tree->indexOfTopLevelItem(item)))
                accept();
        });
    }
    QPushButton* close =
        buttons->addButton(S.Texts(Section, "27", "Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName("Cmd_Schliessen");
    layout->addWidget(buttons);
    if (!uses.empty())
        Tree->setCurrentItem(Tree->topLevelItem(0));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 360);
}

bool BlockUsageDialog::JumpTo(int row) {
    QTreeWidgetItem* item = Tree->topLevelItem(row);
    if (!item || !CanJump)
        return false;
    const QString ref = item->text(0);
    if (S.CurrentMapRef != ref || S.LoadedMap.HeaderOffset == 0)
        Maps::MapOeffnen(S, ref, true, this);
    if (S.CurrentMapRef != ref)
        return false;
    BlockUsage::MarkCells(S, Block);
    return true;
}
