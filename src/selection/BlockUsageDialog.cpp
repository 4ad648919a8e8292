#include "selection/BlockUsageDialog.h"

#include "app/Session.h"
#include "maps/MapOpening.h"
#include "rom/Conversions.h"
#include "selection/BlockUsage.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr const char* Section = "Auswahl";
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
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree_Verwendung");
    Tree->setRootIsDecorated(false);
    Tree->setHeaderLabels({S.Texts(Section, "21", "Map"), S.Texts(Section, "22", "Tilesets"),
                           S.Texts(Section, "23", "Felder")});
    layout->addWidget(Tree, 1);

    const std::vector<BlockUsage::Use> uses = BlockUsage::Find(S, tileset, Block);
    int cells = 0;
    for (const BlockUsage::Use& use : uses) {
        auto* item = new QTreeWidgetItem(Tree);
        item->setText(0, use.Ref());
        item->setText(1, QString::number(use.PrimaryTileset) + " / " + QString::number(use.SecondaryTileset));
        item->setText(2, QString::number(use.Cells));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        cells += use.Cells;
    }
    const bool primary = BlockUsage::IsPrimaryBlock(S, Block);
    Summary->setText((primary ? S.Texts(Section, "24", "Block %1 des Tilesets %2 (Tileset 1): %3 Maps, %4 Felder.")
                              : S.Texts(Section, "25", "Block %1 des Tilesets %2 (Tileset 2): %3 Maps, %4 Felder."))
                         .arg(Hex(Block, 3))
                         .arg(tileset)
                         .arg(uses.size())
                         .arg(cells));
    Tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* jump = buttons->addButton(S.Texts(Section, "26", "Springen"), QDialogButtonBox::AcceptRole);
    jump->setObjectName("Cmd_Springen");
    jump->setEnabled(!uses.empty());
    jump->setVisible(CanJump);
    QPushButton* close = buttons->addButton(S.Texts(Section, "27", "Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName("Cmd_Schliessen");
    layout->addWidget(buttons);
    if (!uses.empty())
        Tree->setCurrentItem(Tree->topLevelItem(0));
    connect(jump, &QPushButton::clicked, this, [this] {
        if (JumpTo(Tree->indexOfTopLevelItem(Tree->currentItem())))
            accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (JumpTo(Tree->indexOfTopLevelItem(item)))
            accept();
    });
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
