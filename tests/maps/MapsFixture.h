#pragma once

#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

// A session over a program folder with the shipped Ini folder, a RomBuilder
// image loaded through the editor's own loading code and its map list
// built; the hooks of the map core record what the window would be told.
class MapsTest : public ::testing::Test {
protected:
    Session& S() { return *F.S; }

    // Loads the image and builds the map list as the ROM load does.
    void Load(const BuiltRom& rom, const QString& name = "test.gba") {
        Rom = rom;
        RomName = name;
        ASSERT_TRUE(F.LoadRom(rom, name)) << F.Msg.Texts().join('\n').toStdString();
        S().Chooser = &Chooser;
        MapHooks& ui = S().MapUi;
        ui.ShowSlot = [this](MapSlotState state) { Slots.push_back(state); };
        ui.SetStatus = [this](int panel, const QString& text) {
            Status << QString::number(panel) + ":" + text;
        };
        ui.SetCaption = [this](const QString& text) { Caption = text; };
        ui.LoadTilesets = [this](RomOffset a, RomOffset b) { TilesetLoads.push_back({a, b}); };
        MapListBuilder::BuildMapList(S());
        F.Msg.Clear();
    }

    void Open(const QString& ref) { Maps::MapOeffnen(S(), ref, true); }

    QByteArray FileBytes() const { return F.Dir.Read(RomName); }
    uint32_t FileLong(RomOffset offset) const {
        const QByteArray b = FileBytes().mid(offset, 4);
        return uint32_t(uint8_t(b[0])) | (uint32_t(uint8_t(b[1])) << 8) | (uint32_t(uint8_t(b[2])) << 16) |
               (uint32_t(uint8_t(b[3])) << 24);
    }
    QStringList Errors() const { return F.Msg.Errors(); }

    // The texts of a node's children.
    QStringList ChildTexts(int node) const { return F.S->MapList.ChildTexts(node); }
    int ChildNamed(int node, const QString& text) const {
        for (int c : F.S->MapList.Node(node).Children)
            if (F.S->MapList.Node(c).Text == text)
                return c;
        return -1;
    }
    // The level-1 node of the header part that holds the node ending in "(ref)".
    QString GroupOf(const QString& ref) const {
        const MapListTree& t = F.S->MapList;
        const int node = t.FindMapNode("(" + ref + ")");
        return node < 0 ? QString("<none>") : t.Node(t.Node(node).Parent).Text;
    }

    SessionFixture F;
    BuiltRom Rom;
    QString RomName;
    ScriptedOffsetChooser Chooser;
    std::vector<MapSlotState> Slots;
    QStringList Status;
    QString Caption;
    std::vector<std::pair<RomOffset, RomOffset>> TilesetLoads;
};

// A builder of one family, with the title that the expected messages name.
inline RomBuilder Builder(GameFamily family) {
    RomBuilder b(family);
    b.SetTitle("TOLBREK TEST");
    return b;
}

// A builder of one family whose banks hold the given numbers of maps.
inline RomBuilder BanksOf(GameFamily family, const std::vector<int>& mapsPerBank) {
    RomBuilder b = Builder(family);
    b.ClearBanks();
    for (int count : mapsPerBank) {
        const int bank = b.AddBank();
        for (int m = 0; m < count; ++m)
            b.AddMap(bank);
    }
    return b;
}
