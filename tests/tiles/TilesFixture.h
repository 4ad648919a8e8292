#pragma once

#include "app/Session.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"
#include "tiles/TilesetSide.h"

#include <QImage>
#include <gtest/gtest.h>

// A RomBuilder image loaded and one of its maps opened, with the repoint
// dialog answered from a script. In these images the secondaries of one kind
// of art share their data (tilesets 1, 3, 6 ... show the same town), much as
// the real secret bases share theirs; GiveOwnBlocks and GiveOwnTiles make a
// tileset's data its own.
class TilesTest : public ::testing::Test {
protected:
    Session& S() { return *F.S; }
    TilesetPair& Pair() { return S().Gfx.Tilesets; }

    void Open(const BuiltRom& built, const QString& map = "0.0") {
        Built = built;
        // A test that opens several images starts each in a fresh session.
        if (S().Rom.IsOpen)
            F.Reset();
        ASSERT_TRUE(F.LoadRom(Built)) << F.Msg.Texts().join(" | ").toStdString();
        MapListBuilder::BuildMapList(S());
        S().Chooser = &Chooser;
        S().CurrentMapRef = map;
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
        ASSERT_NE(Pair().SecondaryHeaderOffset, 0);
        F.Msg.Clear();
    }

    // A fresh session over the same ROM file, as after closing the editor.
    void Reopen(const QString& map = "0.0") {
        F.Reset();
        S().Rom.FileName = F.Dir.File("test.gba");
        S().Rom.Open();
        ASSERT_TRUE(RomLoader::FindTables(S()));
        RomLoader::LoadRomData(S());
        MapListBuilder::BuildMapList(S());
        S().Chooser = &Chooser;
        S().CurrentMapRef = map;
        Maps::OpenMap1Click(S(), Maps::OpenSender::MainWindow);
    }

    // A free place of the image, 4-aligned, past anything a test put there.
    RomOffset FreePlace(int skip = 0) const { return ((Built.FreeSpaceStart + 0x1000 + skip) + 3) & ~3; }

    // Copies tileset n's blocks and behaviours (which follow them) to at and
    // points its header there, so no other tileset shares them.
    static void GiveOwnBlocks(BuiltRom& rom, int n, RomOffset at) {
        const BuiltTileset& t = rom.Tilesets[size_t(n)];
        const int size = rom.Family == GameFamily::FRLG ? 4 : 2;
        const int length = t.BlockCount * (16 + size);
        rom.PutBytes(at, rom.Image.mid(t.Blocks, length));
        rom.PutPointer(t.Header + 12, at);
        rom.PutPointer(t.Header + (rom.Family == GameFamily::FRLG ? 20 : 16), at + t.BlockCount * 16);
    }

    // Copies tileset n's tile data to at and points its header there.
    static void GiveOwnTiles(BuiltRom& rom, int n, RomOffset at) {
        const BuiltTileset& t = rom.Tilesets[size_t(n)];
        rom.PutBytes(at, rom.Image.mid(t.Tiles, t.TilesSize));
        rom.PutPointer(t.Header + 4, at);
    }

    QByteArray RomBytes(RomOffset offset, int count) { return S().Rom.ReadBytes(offset, count); }
    QByteArray FileBytes() {
        QFile f(F.Dir.File("test.gba"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    SessionFixture F;
    ScriptedOffsetChooser Chooser;
    BuiltRom Built;
};
