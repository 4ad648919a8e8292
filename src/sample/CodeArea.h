#pragma once

#include "sample/RomBuilder.h"

#include <array>
#include <vector>

class ImageBuffer;

// What the planted code leads to: the builder lays out its tables first and
// hands their offsets over here.
struct CodeTargets {
    RomOffset MapBankTable = 0;
    RomOffset FooterTable = 0;
    RomOffset WildTable = 0;
    RomOffset FlyTable = 0;
    RomOffset NameTable = 0;
    RomOffset SpeciesNames = 0;
    RomOffset ItemTable = 0;
    RomOffset SpriteTable = 0;
    RomOffset SpritePalettes = 0;
    RomOffset SpritePalTagPlace = 0;
    RomOffset SpecialPalettes = 0;
    int SecretBaseBank = 0;
    RomOffset SecretBaseMaps = 0;
    std::array<RomOffset, 4> RegionNameLayers{};
    std::array<RomOffset, 4> RegionTileMaps{};
    RomOffset RegionTiles = 0;
    RomOffset RegionPalettes = 0;
    RomOffset NamePositions = 0;
    RomOffset IslandLists = 0;
    RomOffset ScriptCommandTable = 0;
    RomOffset FlyValues = 0;
    RomOffset FlyTargets = 0;
    int LastFlyTarget = 0;
    RomOffset ScriptFlags = 0;
};

// The code-like area near the start of the image: one stretch of code bytes
// per distinct pattern, holding the pattern, the pointers where the lookups
// land, and the bytes the editor reads relative to code-located places.
// Gaps are THUMB no-operations, which no pattern contains.
class CodeArea {
public:
    CodeArea(GameFamily family, RomOffset start);

    RomOffset Start() const { return StartOffset; }
    RomOffset End() const { return EndOffset; }
    // Routines of the script engine that the flag lookup walks through.
    RomOffset ScriptCommandStub() const { return GenericStub; }
    RomOffset FlagCommandRoutine() const { return FlagCommand; }
    RomOffset CheckFlagRoutine() const { return CheckFlag; }

    void Write(ImageBuffer& image, const CodeTargets& targets, std::vector<PlantedEntry>& planted) const;

private:
    struct Site {
        std::vector<const CodePattern*> Rows;
        QByteArray Pattern;  // the bytes written for the pattern (wildcards filled)
        QByteArray Wildcard; // 1 where the pattern has XX
        int Low = 0;         // extent relative to the match
        int High = 0;
        RomOffset Match = 0;
    };

    GameFamily Family;
    RomOffset StartOffset;
    RomOffset EndOffset = 0;
    RomOffset GenericStub = 0;
    RomOffset FlagCommand = 0;
    RomOffset CheckFlag = 0;
    std::vector<Site> Sites;
};

// Where a row's lookup lands relative to the pattern match.
int PlaceDelta(const CodePattern& row);
int PatternLength(const char* pattern);
