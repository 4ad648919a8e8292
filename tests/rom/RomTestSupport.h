#pragma once

#include "rom/IniFile.h"
#include "rom/TRom.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TestRom.h"

#include <QFile>
#include <gtest/gtest.h>

// The exact texts of the ROM layer's guards, with the build's contact address.
inline QString RomErrorText(int number) {
    switch (number) {
    case 1:
        return "TolbrekError(1): Try to read at pos 0! Please contakt " + TRom::Contact();
    case 2:
        return "TolbrekError(2): Cannot read bytes behind end of file! Please contakt " + TRom::Contact();
    case 3:
        return "TolbrekError(3): Cannot change bytes at pos 0! Please contakt " + TRom::Contact();
    case 4:
        return "TolbrekError(4): Cannot change bytes behind end of file! Please contakt " + TRom::Contact();
    case 6:
        return "TolbrekError(6): Try to read more than 1023 Bytes a time! Please contakt " + TRom::Contact();
    case 7:
        return "TolbrekError(7): Try to save more than 1023 Bytes a time! Please contakt " + TRom::Contact();
    case 9:
        return "TolbrekError(9): Pleace Extract the gba file from your zip/rar archive and open the gba "
               "file.";
    case 12:
        return "TolbrekError(12): Unknown Rom Type! This Rom cannot be edited with Tolbrek.";
    default:
        return {};
    }
}

// A TRom over a ROM file of its own in a program folder of its own.
class RomFixture : public ::testing::Test {
protected:
    TestProgram Program;
    ScriptedMessages Msg;
    IniFile Profile{Program.File("Ini/Tolbrek.ini")};
    TRom Rom{Msg, Profile};
    QString Path;

    // Writes image as rom.gba, opens it and forgets the messages so far.
    void OpenImage(const QByteArray& image, const QString& name = "rom.gba") {
        Path = Program.WriteRom(name, image);
        Rom.FileName = Path;
        Rom.Open();
        ASSERT_TRUE(Rom.IsOpen) << Msg.Texts().join(" | ").toStdString();
        Msg.Clear();
    }

    QByteArray Disk(const QString& path = {}) const {
        QFile f(path.isEmpty() ? Path : path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The file after the writes so far were committed, as the end of a user
    // action commits them (over any change another writer made meanwhile).
    QByteArray Committed() {
        Rom.Commit(QString(), true);
        return Disk();
    }

    void WriteDisk(int offset, const QByteArray& bytes) const {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(offset));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

// A recognisable filler: byte i is i * 7 + 3 (never a run of one value).
inline QByteArray PatternBytes(int count, int seed = 0) {
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i + seed) * 7 + 3);
    return bytes;
}

// PatternBytes with a known cartridge header (BPRD) at 0xA0, so it opens.
inline QByteArray PatternImage(int count) {
    QByteArray image = PatternBytes(count);
    image.replace(0xA0, 0x20, TestProgram::Image(0xC0).mid(0xA0, 0x20));
    return image;
}
