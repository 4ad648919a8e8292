#pragma once

#include "rom/RomTypes.h"

#include <QString>
#include <cstdint>

class Session;

// How the event panels show and read their fields, apart from the widgets.
namespace EventFields {

// "$" and the six hex digits of the pointer's low 24 bits.
QString ScriptText(uint32_t pointer);
// A script field's text: hex after a leading "$", decimal otherwise, at most
// 0xFFFFFF (the game's script space is the ROM). Gives the RomPointer, or
// throws ConversionError for a text that is no such number.
uint32_t ParseScript(const QString& text);

// The hidden item amount as the panel shows it: Ruby, Sapphire and Emerald
// store the amount minus one in the top byte; FireRed and LeafGreen the
// amount in bits 24-30 and the "underfoot" flag in bit 31.
int ShownAmount(GameFamily family, uint32_t payload);
// The payload with the amount typed into the panel; the other bits (the
// FireRed/LeafGreen flag included) stay as they are.
uint32_t WithAmount(GameFamily family, uint32_t payload, int shown);
// FireRed/LeafGreen: the payload with bit 31 set or cleared.
uint32_t WithUnderfoot(uint32_t payload, bool underfoot);

// Ruby, Sapphire and Emerald: a person with picture 60 and movement type 12
// is a berry tree, whose view-range field holds the tree's number.
bool IsBerryTree(GameFamily family, int picture, int movementType);

// Ruby, Sapphire and Emerald: the bank and map of the secret base with the
// given ID, from the game's code at "GeheimBasisZuordnung". False where the
// game has none (FireRed/LeafGreen, or the table was not found).
bool SecretBaseMap(Session& session, int id, int& bank, int& map);

// A hex field's value (HexToInt: the empty text 0, "XX" all ones) cut to
// the field's width in bits. Throws ConversionError for other characters.
int HexField(const QString& text, int bits);

} // namespace EventFields
