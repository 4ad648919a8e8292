#pragma once

#include "app/RomLoader.h"
#include "maps/MapJson.h"
#include "maps/MapsFixture.h"

#include <QRegularExpression>

// A RomBuilder image loaded with its map list, the repoint dialog scripted,
// and what a test of a table move needs: free places, the file's bytes, a
// reload of the file as the next start of the program would see it, and the
// maps as the dump shows them.
class RelocationTest : public MapsTest {
protected:
    // The n-th free place of 0x400 bytes behind the builder's data.
    RomOffset FreePlace(int n = 0) const { return (Rom.FreeSpaceStart + 0x100) / 4 * 4 + n * 0x400; }

    // Opens the file again in a fresh session and builds the map list.
    void Reload() {
        F.Reset();
        Session& s = S();
        s.Rom.FileName = F.Dir.File(RomName);
        s.Rom.Open();
        ASSERT_TRUE(s.Rom.IsOpen && RomLoader::FindTables(s)) << F.Msg.Texts().join('\n').toStdString();
        RomLoader::LoadRomData(s);
        s.Chooser = &Chooser;
        MapListBuilder::BuildMapList(s);
    }

    // Every map as the dump shows it. Where a wild entry lies in its table
    // is the table's place, not the map's content, and is left out.
    QStringList DumpAll() {
        static const QRegularExpression entryPlace(R"("tableIndex": (\d+), "headerOffset": "[0-9A-F]+")");
        QStringList maps;
        for (int b = 0; b < S().BankCount; ++b)
            for (int m = 0; m < S().MapCount[size_t(b)]; ++m) {
                Open(QString::number(b) + "." + QString::number(m));
                maps << MapJson::OpenMapJson(S()).replace(entryPlace, "\"tableIndex\": \\1");
            }
        return maps;
    }

    QByteArray Bytes(RomOffset offset, int count) const { return FileBytes().mid(offset, count); }
    static QByteArray Repeated(int count, char byte) { return QByteArray(count, byte); }
};

// A small image with every table in use: three banks, wild data on two maps.
inline RomBuilder TablesRom(GameFamily family = GameFamily::E) {
    RomBuilder b = BanksOf(family, {3, 2, 4});
    b.Map(0, 0).Wild.Grass = {.Rate = 20, .Slots = {{2, 4, 1}, {3, 5, 2}}};
    b.Map(2, 1).Wild.Water = {.Rate = 4, .Slots = {{10, 20, 3}}};
    b.Map(2, 1).Wild.Fishing = {.Rate = 30, .Slots = {{5, 10, 4}}};
    return b;
}
