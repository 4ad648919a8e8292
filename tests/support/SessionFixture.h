#pragma once

#include "app/RomLoader.h"
#include "app/Session.h"
#include "sample/RomBuilder.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <memory>

// A program folder of its own (with a copy of the shipped Ini folder, or an
// empty one), a session over it with scripted seams, and a ROM file in it.
class SessionFixture {
public:
    enum class IniSource { Shipped, Empty };

    explicit SessionFixture(IniSource source = IniSource::Shipped) {
        QDir().mkpath(Dir.File("Ini"));
        if (source == IniSource::Shipped)
            CopyShippedIni();
        Reset();
    }

    // Puts the shipped Ini folder (back) into the program folder.
    void CopyShippedIni() {
        CopyFolder(QStringLiteral(TOLBREK_BINARY_DIR) + "/Ini", Dir.File("Ini"));
        // The build's copy keeps the settings of whoever ran the editor from
        // it; a test starts from the shipped state.
        IniFile(Dir.File("Ini/Tolbrek.ini")).EraseSection("Einstellungen");
    }

    // A fresh session over the same folder (as after a restart of the program).
    void Reset() {
        S.reset();
        S = std::make_unique<Session>(Dir.Path(), Msg, Ask);
    }

    // Writes the image as name into the folder and opens it (without loading).
    QString WriteRom(const BuiltRom& rom, const QString& name = "test.gba") {
        const QString path = Dir.File(name);
        rom.WriteFile(path);
        return path;
    }

    bool OpenRom(const BuiltRom& rom, const QString& name = "test.gba") {
        S->Rom.FileName = WriteRom(rom, name);
        S->Rom.Open();
        return S->Rom.IsOpen;
    }

    // Opens and loads the image through the editor's own loading code.
    bool LoadRom(const BuiltRom& rom, const QString& name = "test.gba") {
        if (!OpenRom(rom, name) || !RomLoader::FindTables(*S))
            return false;
        RomLoader::LoadRomData(*S);
        return true;
    }

    static void CopyFolder(const QString& from, const QString& to) {
        QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = to + file.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::remove(target);
            QFile::copy(file, target);
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    TempDir Dir;
    ScriptedMessages Msg;
    ScriptedPrompts Ask;
    std::unique_ptr<Session> S;
};
