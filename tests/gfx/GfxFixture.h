#pragma once

#include "app/Session.h"
#include "gfx/TPalette.h"
#include "support/QtPrinters.h"
#include "support/SessionFixture.h"
#include "support/TestRom.h"

#include <QImage>
#include <gtest/gtest.h>

// The colour of one pixel of an RGB888 picture.
inline RgbColor PixelOf(const QImage& image, int x, int y) {
    const uint8_t* p = image.constScanLine(y) + x * 3;
    return MakeRgb(p[0], p[1], p[2]);
}

// A session over a program folder with the shipped Ini files, for the
// graphics tests; images come from RomBuilder, or are plain byte images with
// a cartridge header when a test only needs a file to read and write.
class GfxTest : public ::testing::Test {
protected:
    SessionFixture F;
    Session& S() { return *F.S; }

    // A ROM file of size bytes (0xFF fill, Emerald header) opened without loading.
    void OpenPlainImage(const QByteArray& image) {
        S().Rom.FileName = F.Dir.Write("plain.gba", image);
        S().Rom.Open();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join(" | ").toStdString();
        F.Msg.Clear();
    }
    static QByteArray PlainImage(int size = 0x10000) {
        return TestProgram::Image(size, "BPEE", "TOLBREK TEST");
    }

    QByteArray RomBytes(RomOffset offset, int count) { return S().Rom.ReadBytes(offset, count); }
};
