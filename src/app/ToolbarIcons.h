#pragma once

#include <QIcon>

// The toolbar's pictures: a small set of our own, drawn at the toolbar's
// size and at twice that for dense screens (the style's disabled look is
// made from them as for any picture).
enum class ToolbarIcon {
    Open,
    Save,
    PreviousMap,
    Undo,
    Redo,
    Select,
    NewMap,
    InsertMap,
    ShowSprites,
    PaintPermissions,
    Connections,
    BlockEditor,
    FindFreeSpace,
    WorldMap,
    Play,
    About,
};

QIcon MakeToolbarIcon(ToolbarIcon which);
