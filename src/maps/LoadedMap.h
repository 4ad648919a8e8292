#pragma once

#include "events/MapEvents.h"
#include "maps/MapFooter.h"
#include "maps/MapHeader.h"
#include "maps/MapScriptTable.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The open map: the one editor state the pages draw and edit. Edits change
// the Edited* copies and the cells; the save prompts write them back.
struct LoadedMap {
    // The cell store has room for at least this many cells, and always for
    // the whole map: a map larger than that (written elsewhere, or through
    // the professional view) is held, drawn and saved whole.
    static constexpr int MinCellRoom = 8000;
    static constexpr int MaxBorderCells = 25;

    // Header part.
    RomOffset HeaderOffset = 0; // 0: no map, or a reserved or free slot
    // The 1-based entry of the layout table opened without a map (0: a map,
    // or nothing, is open). Its footer pointer and number then stand in
    // StoredHeader.Footer and FooterIndex, the rest of the header is empty.
    int LayoutNumber = 0;
    MapHeader StoredHeader; // as last read or written
    MapHeader EditedHeader; // what the pages edit
    QByteArray HeaderRead;  // the 28 bytes as read, for exact write-back
    RomOffset EventsOffset = 0;
    int BankNumber = 255;
    int MapNumber = 255;
    bool HeaderSaveEnabled = false; // the header group's "Speichern und Map Neu Laden"
    MapScriptList MapScripts;       // read with the header, written by SaveMapScripts

    // Layout part.
    int FooterSize = MapFooter::SizeRSE;
    uint16_t MapWidth = 1;
    uint16_t MapHeight = 1;
    std::vector<uint16_t> CellBlocks = std::vector<uint16_t>(MinCellRoom, 0);
    std::vector<uint8_t> CellPermissions = std::vector<uint8_t>(MinCellRoom, 0);
    MapFooter StoredFooter;
    MapFooter EditedFooter;
    std::array<uint16_t, MaxBorderCells> BorderCells{};
    int BorderBytes = 8;
    // False when the map has no readable cells (invalid footer, or cells that
    // run past the end of the file): then nothing is written back for them.
    bool CellsRead = false;
    // Whether the footer read at the map load was valid (a border and cells
    // to write back).
    bool FooterValid = false;
    bool FooterSaveEnabled = false;  // the footer group's save button
    bool TilesetSaveEnabled = false; // the tileset group's save button

    // The tileset numbers of the open map (0.. from TilesetTable; -1: none).
    int PrimaryTilesetNumber = -1;
    int SecondaryTilesetNumber = -1;

    // Events part.
    MapEvents Events;

    // Whether a layout record is open, of a map or on its own.
    bool HasLayoutRecord() const {
        return (HeaderOffset != 0 || LayoutNumber != 0) && StoredHeader.Footer != 0;
    }
    // The layout number of the open map or layout (header byte 0x12).
    int OpenLayoutNumber() const { return LayoutNumber != 0 ? LayoutNumber : StoredHeader.FooterIndex; }

    int CellCount() const { return int(MapWidth) * int(MapHeight); }
    uint16_t Cell(int index) const;
    void SetCell(int index, uint16_t cell);
    // Makes room for width x height cells (never less than MinCellRoom).
    void EnsureCellRoom(int cells);
    // Back to the state of "no map": 1 x 1, 2 x 2 border, nothing read.
    void ResetLayout();
};
