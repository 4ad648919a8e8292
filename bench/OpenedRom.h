#pragma once

#include "app/RomLoader.h"
#include "app/Session.h"
#include "maps/MapOpening.h"
#include "rom/Messages.h"
#include "sample/RomBuilder.h"

#include <QTemporaryDir>

// A built image written to a file of its own, loaded and with one map open,
// as the editor's pages have it.
struct OpenedRom {
    explicit OpenedRom(const BuiltRom& rom, const QString& ref = "0.0")
        : S(QStringLiteral(TOLBREK_BINARY_DIR) + "/", Msg, Ask) {
        const QString path = Dir.filePath("bench.gba");
        rom.WriteFile(path);
        S.Rom.FileName = path;
        S.Rom.Open();
        RomLoader::FindTables(S);
        RomLoader::LoadRomData(S);
        S.CurrentMapRef = ref;
        Maps::OpenMap1Click(S, Maps::OpenSender::MainWindow);
    }
    QTemporaryDir Dir;
    StderrMessages Msg;
    CancellingPrompts Ask;
    Session S;
};
