#pragma once

#include "sample/CodeArea.h"
#include "sample/ImageBuffer.h"
#include "sample/RomBuilder.h"
#include "sample/SampleArt.h"

#include <map>

// Turns a RomBuilder's description into an image. The data is laid out in
// one pass behind the code area, each piece after what it points to; the
// code area is written last, when every table's offset is known.
class RomImageWriter {
public:
    explicit RomImageWriter(const RomBuilder& builder);
    BuiltRom Build();

private:
    // Tables and graphics (RomImageTables.cpp).
    void WriteCartridgeHeader();
    void WriteTilesets();
    void WriteNamesAndItems();
    void WriteSprites();
    void WriteScriptCommands();
    RomOffset WriteStdScripts(); // gives the callstd handler
    void WriteScriptPieces();
    void WriteMapNames();
    void WriteRegionMap();
    void WriteFlyTable();

    // Maps and the master tables (RomImageWriter.cpp).
    void WriteMaps();
    void WriteMap(const MapPlan& plan, BuiltMap& out);
    // Border, cells and footer of plan as the next entry of the layout table.
    const BuiltLayout& WriteLayout(const MapPlan& plan);
    void WriteEvents(const MapPlan& plan, BuiltMap& out);
    void WriteConnections(const MapPlan& plan, BuiltMap& out);
    void WriteMapScripts(const MapPlan& plan, BuiltMap& out);
    void WriteWildData(const MapPlan& plan, BuiltMap& out);
    void WriteWildTable();
    void WriteMasterTables();
    void WriteHeader(const MapPlan& plan, const BuiltMap& map, RomOffset at);

    RomOffset WriteText(const QString& text);
    RomOffset WriteScript(const QByteArray& before, const QString& text, const QByteArray& after);
    // The place of a piece of script data; std::invalid_argument for a label
    // nobody added.
    RomOffset PieceAt(const QString& label) const;
    int NameIndex(int number) const; // header number -> table index
    RegionSquare::Kind SquareKind(int nameNumber) const;

    const RomBuilder& B;
    GameFamily Family;
    ImageBuffer Image;
    CodeArea Code;
    CodeTargets Targets;
    BuiltRom Out;
    std::map<int, std::pair<int, int>> Squares; // name number -> region square
};
