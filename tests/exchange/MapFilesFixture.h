#pragma once

#include "app/SavePrompts.h"
#include "exchange/MapFiles.h"
#include "maps/MapCell.h"
#include "maps/MapsFixture.h"
#include "support/FamilyPrinter.h"

#include <QFile>

// A loaded RomBuilder image with its map list, and helpers for the map files
// of the program folder.
class MapFilesTest : public MapsTest {
protected:
    QString MapsFolder() const { return F.Dir.File("Maps/"); }
    QString Write(const QString& name, const QByteArray& bytes) { return F.Dir.Write(name, bytes); }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The first n cells of the open map.
    std::vector<uint16_t> Cells(int n) const {
        std::vector<uint16_t> cells;
        for (int i = 0; i < n; ++i)
            cells.push_back(F.S->LoadedMap.Cell(i));
        return cells;
    }
    QStringList Infos() const {
        QStringList texts;
        for (const auto& e : F.Msg.Log)
            if (e.Kind == "info")
                texts << e.Text;
        return texts;
    }
};

// Test names of the parameterised tests over game families.
inline std::string FamilyTestName(const ::testing::TestParamInfo<GameFamily>& info) {
    return FamilyName(info.param);
}
