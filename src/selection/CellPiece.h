#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct LoadedMap;

// A rectangle of map cells taken out of a map: each cell's 16-bit value as
// the map stores it (block in bits 0-9, movement permission in bits 10-15),
// row by row, and the numbers of the tileset pair the blocks belong to.
struct CellPiece {
    static constexpr const char* MimeType = "application/x-tolbrek-cells";
    // A piece larger than this is refused when read: no map holds that many
    // cells, and a damaged or hostile clipboard cannot make us allocate more.
    static constexpr int MaxCells = 0x10000;

    int Width = 0;
    int Height = 0;
    std::vector<uint16_t> Cells;
    int PrimaryTileset = -1; // -1: the pair is not known
    int SecondaryTileset = -1;

    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    uint16_t At(int x, int y) const { return Cells[size_t(y) * size_t(Width) + size_t(x)]; }
    uint16_t& At(int x, int y) { return Cells[size_t(y) * size_t(Width) + size_t(x)]; }

    // The cells of area (in cells, within the map) of the map, with its pair.
    static CellPiece FromMap(const LoadedMap& map, const QRect& area);
    // Border cells (the border is a width x height grid of cells as well).
    static CellPiece FromGrid(const uint16_t* cells, int gridWidth, const QRect& area, int primary,
                              int secondary);

    // The piece mirrored: the order of its columns (horizontal) or of its
    // rows reversed. The blocks themselves stay as they are.
    CellPiece Flipped(bool horizontal) const;

    // {"width": W, "height": H, "cells": [...], "primaryTileset": N, "secondaryTileset": N}
    QByteArray ToJson() const;
    // Reads what ToJson writes; a piece that is not one gives nothing and the
    // reason in error (English: scripts read it).
    static std::optional<CellPiece> FromJson(const QByteArray& json, QString& error);
};
