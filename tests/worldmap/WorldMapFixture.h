#pragma once

#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"
#include "worldmap/WorldMapData.h"

#include <gtest/gtest.h>

// A RomBuilder image loaded through the editor's own loading code, its map
// list built and its world map opened, as showing the window does.
class WorldMapTest : public ::testing::Test {
public:
    // Places are chosen by the automatic search, from the image's free space on.
    static void UseAutomaticSearch(SessionFixture& f, const BuiltRom& rom) {
        f.S->Profile.WriteSetting("AutomatischeSuche", true);
        f.S->ProfileIni.WriteString("Version:" + f.S->Rom.GameCode, "SuchBeginn",
                                    "$" + QString::number(rom.FreeSpaceStart, 16));
    }

protected:
    Session& S() { return *F.S; }

    void Load(const BuiltRom& rom) {
        Rom = rom;
        ASSERT_TRUE(F.LoadRom(rom)) << F.Msg.Texts().join('\n').toStdString();
        S().Chooser = &Chooser;
        // Emerald's routine asks for a place for its table.
        UseAutomaticSearch(F, rom);
        MapListBuilder::BuildMapList(S());
        WorldMap::Open(S());
        F.Msg.Clear();
    }
    void Load(GameFamily family) { Load(RomBuilder(family).Build()); }

    QByteArray FileBytes() const { return F.Dir.Read("test.gba"); }
    uint8_t FileByte(RomOffset at) const { return uint8_t(FileBytes().at(at)); }
    int FileWord(RomOffset at) const { return FileByte(at) | FileByte(at + 1) << 8; }

    // Loads the file as it is now into a new session.
    void Restart() {
        F.Reset();
        S().Rom.FileName = F.Dir.File("test.gba");
        S().Rom.Open();
        ASSERT_TRUE(S().Rom.IsOpen);
        ASSERT_TRUE(RomLoader::FindTables(S()));
        RomLoader::LoadRomData(S());
        S().Chooser = &Chooser;
        MapListBuilder::BuildMapList(S());
        WorldMap::Open(S());
    }

    SessionFixture F;
    BuiltRom Rom;
    ScriptedOffsetChooser Chooser;
};
