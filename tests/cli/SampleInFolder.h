#pragma once

#include "cli/CliTestSupport.h"
#include "sample/RomBuilder.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The sample ROM written into a folder of its own, for the commands to read
// and write.
struct SampleInFolder {
    TempDir Dir;
    QString Rom = Dir.File("demo.gba");
    BuiltRom Built = RomBuilder::SampleRom().Build();
    SampleInFolder() { EXPECT_TRUE(Built.WriteFile(Rom)); }

    // What dump prints for one map or layout, as an object.
    QJsonObject Dump(const QString& rom, const QString& what) const {
        const CliRun run = CliRun::Run({"dump", rom, what});
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        return QJsonDocument::fromJson(run.Out.toUtf8()).object();
    }
};
