#pragma once

#include "play/GameEngine.h"
#include "play/PlayProcedure.h"
#include "play/PlaySetup.h"
#include "rom/IniFile.h"
#include "rom/UiText.h"
#include "sample/PlayTestProgram.h"
#include "sample/RomBuilder.h"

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

    // A cell of the game's view (15 x 10 cells of 16 pixels; the player's is 7, 4).
    static QImage ViewCell(const QImage& screen, int column, int row) {
        return screen.copy(column * 16, row * 16, 16, 16).convertToFormat(QImage::Format_RGB888);
    }
    QImage ViewCell(int column, int row) const { return ViewCell(Engine.Screen(), column, row); }

    static int CellAt(const BuiltRom& rom, int bank, int map, int x, int y) {
        const BuiltMap& m = rom.Map(bank, map);
        const int width = static_cast<int>(rom.U32(m.Footer));
        return rom.U16(m.Cells + 2 * (y * width + x));
    }

    // How the console shows a block of a map of this image, worked out from
    // the image with the console's rules: tiles of the primary tileset from
    // number 0, of the secondary from 512; palettes 0-5 from the primary,
    // 6-12 from the secondary, colour 0 of palette 0 black; colour number 0
    // is see-through on both layers, the backdrop (palette 0, colour 0)
    // behind them; 5 bits of a colour become 8 as v << 3 | v >> 2.
    static QImage BlockPicture(const BuiltRom& rom, int bank, int map, int block) {
        const RomOffset layout = rom.Map(bank, map).Footer;
        const RomOffset sets[2] = {rom.PointerAt(layout + 16), rom.PointerAt(layout + 20)};
        QByteArray tiles(1024 * 32, '\0');
        uint16_t palettes[16 * 16] = {};
        for (int i = 0; i < 2; ++i) {
            const RomOffset header = sets[i];
            const RomOffset source = rom.PointerAt(header + 4);
            const QByteArray plain =
                rom.U8(header) ? Lz77(rom.Image, source) : rom.Image.mid(source, 512 * 32);
            tiles.replace(i * 512 * 32, std::min<qsizetype>(plain.size(), 512 * 32), plain.left(512 * 32));
            const RomOffset colours = rom.PointerAt(header + 8);
            for (int n = i == 0 ? 0 : 6 * 16; n < (i == 0 ? 6 * 16 : 13 * 16); ++n)
                palettes[n] = rom.U16(colours + 2 * n);
        }
        palettes[0] = 0;
        const RomOffset blocks = rom.PointerAt(sets[block < 512 ? 0 : 1] + 12) + 16 * (block % 512);
        QImage picture(16, 16, QImage::Format_RGB888);
        picture.fill(Colour(palettes[0]));
        for (int layer = 0; layer < 2; ++layer) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                const int entry = rom.U16(blocks + 2 * (4 * layer + quarter));
                const char* tile = tiles.constData() + (entry & 0x3FF) * 32;
                for (int y = 0; y < 8; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        const int sx = entry & 0x400 ? 7 - x : x, sy = entry & 0x800 ? 7 - y : y;
                        const int pair = static_cast<uint8_t>(tile[sy * 4 + sx / 2]);
                        const int number = sx % 2 ? pair >> 4 : pair & 15;
                        if (number != 0)
                            picture.setPixel((quarter & 1) * 8 + x, (quarter >> 1) * 8 + y,
                                             Colour(palettes[(entry >> 12) * 16 + number]));
                    }
                }
            }
        }
        return picture;
    }

private:
    static QRgb Colour(uint16_t c) {
        const auto expand = [](int five) { return (five << 3) | (five >> 2); };
        return qRgb(expand(c & 31), expand((c >> 5) & 31), expand((c >> 10) & 31));
    }

    // The console's LZ77 (type 0x10): the plain length, then flag bytes over
    // eight literals or back-references each.
    static QByteArray Lz77(const QByteArray& image, RomOffset at) {
        const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(image[i]); };
        const int length = byte(at + 1) | byte(at + 2) << 8 | byte(at + 3) << 16;
        QByteArray out;
        qsizetype in = at + 4;
        while (out.size() < length) {
            const int flags = byte(in++);
            for (int bit = 7; bit >= 0 && out.size() < length; --bit) {
                if (flags & (1 << bit)) {
                    const int count = (byte(in) >> 4) + 3;
                    const qsizetype back = ((byte(in) & 15) << 8 | byte(in + 1)) + 1;
                    in += 2;
                    for (int k = 0; k < count; ++k)
                        out.append(out[out.size() - back]);
                } else {
                    out.append(image[in++]);
                }
            }
        }
        return out;
    }
};
