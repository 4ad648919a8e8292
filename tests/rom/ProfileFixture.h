#pragma once

#include "rom/IniFile.h"
#include "rom/PatternSearch.h"
#include "rom/ProfileReader.h"
#include "rom/RomTestSupport.h"
#include "rom/TRom.h"
#include "rom/UiText.h"

#include <memory>

// A ROM of fill bytes (zero by default) with a BPRD header, and the profile
// layer over a Tolbrek.ini that each test writes.
class ProfileFixture : public ::testing::Test {
protected:
    TestProgram Program;
    ScriptedMessages Msg;
    IniFile ProfileIni;
    TRom Rom{Msg, ProfileIni};
    UiText Texts;
    PatternSearch Search{Rom};
    ProfileReader Profile{ProfileIni, Rom, Search, Msg, Texts};
    QByteArray Image;

    // size bytes of fill; the bytes that a test places go into Image before Open().
    void MakeImage(int size, char fill = '\0', const QByteArray& code = "BPRD") {
        Image = TestProgram::Image(size, code, "POKEMON FIRE", 0, fill);
    }
    void Place(int offset, const QByteArray& hexBytes) {
        TestProgram::Put(Image, offset, QByteArray::fromHex(hexBytes));
    }

    // Writes the profile (the known codes are added) and opens the image.
    void Open(const QString& profileText = {}) {
        Program.WriteIni("Tolbrek.ini", TestProgram::DefaultProfile() + profileText);
        ProfileIni.Open(Program.File("Ini/Tolbrek.ini"));
        Rom.Close();
        Rom.FileName = Program.WriteRom("rom.gba", Image);
        Rom.Open();
        ASSERT_TRUE(Rom.IsOpen) << Msg.Texts().join(" | ").toStdString();
        Msg.Clear();
    }
};
