#pragma once

#include "maps/MapCell.h"
#include "maps/MapsFixture.h"

// An image whose layout table holds more than its maps name: 0.0 and 0.1
// have layouts 1 and 2 of their own, 0.2 shares layout 1 with 0.0; layout 3
// belongs to no map, entry 4 is empty, layout 5 belongs to no map either.
class LayoutsTest : public MapsTest {
protected:
    // Cells whose value tells where they are: block base + index, permission index % 64.
    static MapPlan Numbered(int width, int height, int base) {
        MapPlan m;
        m.Width = width;
        m.Height = height;
        for (int i = 0; i < width * height; ++i)
            m.Cells.push_back(MapCell::Pack((base + i) & 0x3FF, i % 64));
        return m;
    }
    static RomBuilder LayoutsRom(GameFamily family) {
        RomBuilder b = Builder(family);
        b.ClearBanks();
        b.AddBank();
        const int first = RomBuilder::FirstMapName(family);
        b.SetMapName(first, "TOWN").SetMapName(first + 1, "ROUTE").SetMapName(first + 2, "PLAZA");
        MapPlan town = Numbered(6, 5, 0);
        town.NameNumber = first;
        MapPlan route = Numbered(4, 7, 100);
        route.NameNumber = first + 1;
        MapPlan plaza;
        plaza.FooterIndex = 1;
        plaza.NameNumber = first + 2;
        b.AddMap(0, town);
        b.AddMap(0, route);
        b.AddMap(0, plaza);
        b.AddLayout(Numbered(9, 3, 200));
        b.AddEmptyLayoutEntry();
        b.AddLayout(Numbered(5, 5, 300));
        return b;
    }
    LoadedMap& M() { return S().LoadedMap; }
    QStringList LayoutNodeTexts() const { return ChildTexts(F.S->MapList.LayoutsNode); }
    // The cells of a layout as the file holds them now.
    std::vector<uint16_t> FileCells(RomOffset at, int count) const {
        const QByteArray b = FileBytes().mid(at, count * 2);
        std::vector<uint16_t> cells;
        for (int i = 0; i < count; ++i)
            cells.push_back(uint16_t(uint8_t(b[2 * i]) | (uint8_t(b[2 * i + 1]) << 8)));
        return cells;
    }
};
