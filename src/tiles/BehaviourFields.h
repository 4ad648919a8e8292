#pragma once

#include "gfx/TilesetRecords.h"

#include <QString>
#include <vector>

// The behaviour bytes of a block as the block editor shows them: one field
// of two hex digits per byte. RS and E have two bytes (behaviour, layer
// type << 4); FRLG four (behaviour bits 0-7; behaviour bit 8 and terrain;
// unused; encounter type and layer type << 5).
namespace BehaviourFields {

struct Texts {
    QString Aufgaben;
    QString Aufgaben2;    // FRLG only
    QString Hintergrund2; // FRLG only
    QString Hintergrund;
};

Texts TextsOf(const BlockBehaviour& behaviour, GameFamily family);

// Parses the fields as hex (an empty field is 0); false when one is not a
// number of at most two hex digits.
bool Parse(const Texts& texts, GameFamily family, BlockBehaviour& behaviour);

// The values of the layer byte (RS/E byte 1, FRLG byte 3) that the games
// know, as the layer list offers them: RS/E layer type 0-2 << 4; FRLG
// layer type 0-2 << 5 with encounter type 0-2.
const std::vector<int>& KnownLayerValues(GameFamily family);
bool IsKnownLayerValue(GameFamily family, int value);

// The language sections of the two lists.
QString BehaviourSection(GameFamily family);
QString LayerSection(GameFamily family);

// The layer type of the layer byte, and the byte with another layer type,
// for converting between the families' layouts.
int LayerTypeOf(GameFamily family, int layerByte);
int WithLayerType(GameFamily family, int layerByte, int layerType);

} // namespace BehaviourFields
