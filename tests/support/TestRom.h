#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A program folder of its own (with Ini/Tolbrek.ini) and ROM files in it, for
// tests that open a ROM without the sample builder: a file of bytes with a
// cartridge header at 0xA0.
//
//   TestProgram program;                       // knows AXV AXP BPE BPR BPG
//   QString rom = program.WriteRom("a.gba", TestProgram::Image(0x2000, "BPRD"));
//   Session session(program.Dir(), messages, prompts);
class TestProgram {
public:
    static constexpr const char* KnownCodes = "AXVAXPBPEBPRBPG";

    // profile is the text of Ini/Tolbrek.ini; by default it lists the five
    // game codes under "BekannteRomTypen".
    explicit TestProgram(const QString& profile = DefaultProfile()) { WriteIni("Tolbrek.ini", profile); }

    static QString DefaultProfile() { return QString("[Allgemein]\nBekannteRomTypen=") + KnownCodes + "\n"; }

    // The program folder, ending in "/".
    QString Dir() const { return Folder.Path(); }
    QString File(const QString& relative) const { return Folder.File(relative); }

    // Writes Ini/<relative> (UTF-8).
    QString WriteIni(const QString& relative, const QString& text) const {
        return Folder.Write("Ini/" + relative, text.toUtf8());
    }
    QString WriteRom(const QString& name, const QByteArray& bytes) const { return Folder.Write(name, bytes); }
    QByteArray ReadFile(const QString& relative) const { return Folder.Read(relative); }

    // size bytes of fill with a header: code is the game code and language
    // letter ("BPRD"; up to 4 bytes, a shorter code is zero-padded), title
    // the first 12 header bytes (zero-padded), revision the byte at 0xBC.
    // A size below the header gives just the first size bytes.
    static QByteArray Image(int size, const QByteArray& code = "BPRD",
                            const QByteArray& title = "POKEMON FIRE", uint8_t revision = 0,
                            char fill = '\xFF') {
        QByteArray bytes(0xC0, fill);
        QByteArray header = title.left(12);
        header.append(QByteArray(12 - header.size(), '\0'));
        header.append(code.left(4));
        header.append(QByteArray(16 - header.size(), '\0'));
        bytes.replace(0xA0, header.size(), header);
        bytes[0xBC] = static_cast<char>(revision);
        if (size <= bytes.size())
            return bytes.left(size);
        bytes.append(QByteArray(size - bytes.size(), fill));
        return bytes;
    }

    // Puts bytes into image at offset.
    static void Put(QByteArray& image, int offset, const QByteArray& bytes) {
        image.replace(offset, bytes.size(), bytes);
    }

private:
    TempDir Folder;
};
