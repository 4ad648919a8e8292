#pragma once

#include "selection/BlockUsage.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTreeWidget;
class Session;

// "Block ersetzen…": block A becomes block B (the permission kept or set) in
// the open map, in the maps of its tileset pair or in all maps of A's
// tileset. The list shows the maps and counts before anything is written;
// "OK" writes them all at once.
class ReplaceBlockDialog : public QDialog {
    Q_OBJECT
public:
    ReplaceBlockDialog(Session& session, int block, QWidget* parent = nullptr);

    // The replacement the window shows now.
    const BlockUsage::Replacement& Planned() const { return Plan; }

private:
    void Replan();
    void Confirm();

    Session& S;
    BlockUsage::Replacement Plan;
    QSpinBox* From = nullptr;
    QSpinBox* To = nullptr;
    QCheckBox* SetPermission = nullptr;
    QSpinBox* Permission = nullptr;
    QRadioButton* OpenMap = nullptr;
    QRadioButton* SamePair = nullptr;
    QRadioButton* AllMaps = nullptr;
    QTreeWidget* Preview = nullptr;
    QLabel* Summary = nullptr;
};
