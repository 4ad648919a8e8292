#pragma once

#include "play/GameEngine.h"
#include "play/PlayProcedure.h"
#include "play/PlaySetup.h"
#include "rom/IniFile.h"
#include "rom/UiText.h"
#include "sample/PlayTestProgram.h"
#include "sample/RomBuilder.h"

#include <QColor>
#include <QImage>

// The shipped profile and the test game of a built image, ready to run.
struct PlayFixture {
    IniFile Profile{QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini/Tolbrek.ini"};
    UiText Texts;
    GameEngine Engine;
    PlayProcedure Play{Engine};

    // The profile's section for the sample's game (BPE with language Z).
    PlayAddresses Addresses() const {
        QString missing;
        return *ReadPlayAddresses(Profile, "ImSpiel:BPEZ:0", missing);
    }

    static BuiltRom Rom() { return RomBuilder::SampleRom().Build(); }

    PlayPhase Enter(const BuiltRom& rom, const PlayPlace& target, const QByteArray& save = DefaultSave()) {
        Play.Start(rom.Image, save, Addresses(), target);
        return Play.RunUntilEntered();
    }

    static QByteArray DefaultSave() { return PlayTestProgram::Save(0, 0, 2, 2); }

    // The colour the test game draws for a cell of the view (15 x 10 cells of 16 pixels).
    QRgb ViewCell(int column, int row) const { return Engine.Screen().pixel(column * 16 + 1, row * 16 + 1); }

    // How the test game draws a block number, as the screen shows it.
    static QRgb ColourOfBlock(int block) {
        const uint16_t c = PlayTestProgram::BlockColour(block);
        const auto expand = [](int five) { return (five << 3) | (five >> 2); };
        return qRgb(expand(c & 31), expand((c >> 5) & 31), expand((c >> 10) & 31));
    }

    static int BlockAt(const BuiltRom& rom, int bank, int map, int x, int y) {
        const BuiltMap& m = rom.Map(bank, map);
        const int width = static_cast<int>(rom.U32(m.Footer));
        return rom.U16(m.Cells + 2 * (y * width + x)) & 0x3FF;
    }
};
