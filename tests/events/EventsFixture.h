#pragma once

#include "app/Session.h"
#include "events/EventTables.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

// A session over a RomBuilder image, loaded and with its map list built as
// the editor does, without windows: the events are read by the session's
// own hook when a map is opened.
class EventsTest : public ::testing::Test {
protected:
    void Load(const BuiltRom& rom) {
        Built = rom;
        RomPath = F.WriteRom(rom);
        ASSERT_TRUE(F.LoadRom(rom)) << F.Msg.Texts().join('\n').toStdString();
        S().Chooser = &Chooser;
        MapListBuilder::BuildMapList(S());
        F.Msg.Clear();
    }
    void Open(const QString& ref) {
        Maps::MapOeffnen(S(), ref, true);
        ASSERT_EQ(S().CurrentMapRef, ref);
    }
    // Saves the open map's events as the save prompt does.
    void Save() {
        S().EventsChanged = true;
        S().Writers.Events();
    }

    Session& S() { return *F.S; }
    MapEvents& E() { return S().LoadedMap.Events; }
    QByteArray File() const { return F.Dir.Read("test.gba"); }
    uint32_t FileLong(const QByteArray& file, RomOffset at) const {
        return uint32_t(uint8_t(file[at])) | (uint32_t(uint8_t(file[at + 1])) << 8) |
               (uint32_t(uint8_t(file[at + 2])) << 16) | (uint32_t(uint8_t(file[at + 3])) << 24);
    }
    // Whether count bytes at offset all hold the free-space byte.
    bool IsFree(const QByteArray& file, RomOffset offset, int count) const {
        return file.mid(offset, count) == QByteArray(count, '\xFF');
    }

    SessionFixture F;
    BuiltRom Built;
    QString RomPath;
    ScriptedOffsetChooser Chooser;
};

inline RomBuilder EventBuilder(GameFamily family) {
    RomBuilder b(family);
    b.SetTitle("TOLBREK TEST");
    return b;
}
