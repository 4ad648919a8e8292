#pragma once

#include "app/RomLoader.h"
#include "app/Session.h"
#include "rom/Messages.h"
#include "rom/Prompts.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

// A session over the build folder's Ini files with a ROM file of its own,
// loaded as the editor loads it.
struct BenchSession {
    QTemporaryDir Temp;
    StderrMessages Msg;
    CancellingPrompts Ask;
    std::unique_ptr<Session> S;

    explicit BenchSession(const QByteArray& image) {
        S = std::make_unique<Session>(QStringLiteral(TOLBREK_BINARY_DIR) + "/", Msg, Ask);
        const QString path = Temp.path() + "/bench.gba";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(image);
        f.close();
        S->Rom.FileName = path;
        S->Rom.Open();
        if (!S->Rom.IsOpen || !RomLoader::FindTables(*S))
            throw std::runtime_error("the bench ROM does not open");
        RomLoader::LoadRomData(*S);
    }
};
