#pragma once

#include "rom/RomTypes.h"

// The table offsets found when a ROM is opened; 0 means not available.
// "Place" fields hold where the pointer to the table is stored.
struct RomTables {
    RomOffset MapBankHeaderPlace = 0;
    RomOffset AnbindungsListePlace = 0;
    RomOffset WildePokemonPlace = 0;
    RomOffset FlugPosHeaderPlace = 0;
    RomOffset MapBankTable = 0;
    RomOffset WildePokemonTable = 0;
    RomOffset NamenHeader = 0;
    RomOffset PokemonNamen = 0;
    RomOffset ItemHeader = 0;
    RomOffset SpriteHeader = 0;
    RomOffset SpritePaletten = 0;
    RomOffset SpritePalHeader = 0;
    RomOffset SpezialPalHeader = 0;
    RomOffset FlugPosTable = 0;
    RomOffset GeheimBasisZuordnung = 0;
    RomOffset TilesetTable = 0;
    int TilesetHeight = 0;
};
