// tolbrek-cli apply: maps written back from the objects dump prints, into
// the ROM or a copy, with a dry run that writes nothing.

#include "cli/SampleInFolder.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(ApplyCli, WhatDumpPrintedGoesBackWithoutChangingAByte) {
    SampleInFolder s;
    const CliRun dump = CliRun::Run({"dump", s.Rom, "all"});
    ASSERT_EQ(dump.ExitCode, 0) << dump.Err.toStdString();
    // "all" prints one object per line, and the text goes back into apply exactly as it was
    // printed.
    WriteAll(s.Dir.File("all.json"), dump.Out.toUtf8());
    const QByteArray before = ReadAll(s.Rom);

    const CliRun copy = CliRun::Run({"apply", s.Rom, s.Dir.File("all.json"), "--to", s.Dir.File("copy.gba")});
    EXPECT_EQ(copy.ExitCode, 0) << copy.Err.toStdString();
    EXPECT_TRUE(copy.Out.contains("0 maps changed, 0 bytes changed")) << copy.Out.toStdString();
    EXPECT_EQ(ReadAll(s.Dir.File("copy.gba")), before);

    // Without --to the ROM itself is the target, so this run shows that a save without changes
    // leaves its bytes alone.
    const CliRun inPlace = CliRun::Run({"apply", s.Rom, s.Dir.File("all.json")});
    EXPECT_EQ(inPlace.ExitCode, 0) << inPlace.Err.toStdString();
    EXPECT_TRUE(inPlace.Out.contains("0 bytes changed")) << inPlace.Out.toStdString();
    EXPECT_EQ(ReadAll(s.Rom), before);
}

TEST(ApplyCli, AChangedMapIsWrittenAndADryRunOnlySaysWhat) {
    SampleInFolder s;
    QJsonObject map = s.Dump(s.Rom, "0.1");
    const int music = map["header"].toObject()["music"].toInt();
    // Qt's JSON values are copies: changing the header does not change the map until it is put
    // back. The same holds for the cells below.
    QJsonObject header = map["header"].toObject();
    header["music"] = music + 1;
    map["header"] = header;
    QJsonArray cells = map["cells"].toArray();
    cells[3] = 0x0C02;
    map["cells"] = cells;
    WriteAll(s.Dir.File("one.json"), QJsonDocument(map).toJson()); // pretty-printed: one object
    const QByteArray before = ReadAll(s.Rom);

    const CliRun dry = CliRun::Run({"apply", s.Rom, s.Dir.File("one.json"), "--dry-run"});
    EXPECT_EQ(dry.ExitCode, 0) << dry.Err.toStdString();
    EXPECT_TRUE(
        dry.Out.contains("0.1 header.music: " + QString::number(music) + " -> " + QString::number(music + 1)))
        << dry.Out.toStdString();
    EXPECT_TRUE(dry.Out.contains("0.1 cells[3]: ")) << dry.Out.toStdString();
    EXPECT_EQ(ReadAll(s.Rom), before);

    const QString copy = s.Dir.File("copy.gba");
    const CliRun run = CliRun::Run({"apply", s.Rom, s.Dir.File("one.json"), "--to", copy});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.startsWith("1 maps changed, ")) << run.Out.toStdString();
    EXPECT_EQ(ReadAll(s.Rom), before);
    // Comparing the whole object shows that both changes arrived and that nothing else dump prints
    // for this map was altered.
    EXPECT_EQ(s.Dump(copy, "0.1"), map);
}

TEST(ApplyCli, BadInputIsRefusedWithNothingWritten) {
    SampleInFolder s;
    const QByteArray before = ReadAll(s.Rom);
    QJsonObject map = s.Dump(s.Rom, "0.0");
    QJsonObject header = map["header"].toObject();
    // This field is an offset and not map content, so apply refuses a new value instead of
    // pointing the map at other data.
    header["events"] = "654321";
    map["header"] = header;
    WriteAll(s.Dir.File("offset.json"), QJsonDocument(map).toJson(QJsonDocument::Compact));
    WriteAll(s.Dir.File("broken.json"), "{\"ref\": \"0.0\"}\n{\"ref\": \n");

    const CliRun offset = CliRun::Run({"apply", s.Rom, s.Dir.File("offset.json")});
    EXPECT_EQ(offset.ExitCode, 1);
    EXPECT_TRUE(offset.Err.contains("0.0 header.events: says where data is")) << offset.Err.toStdString();
    EXPECT_EQ(ReadAll(s.Rom), before);

    const CliRun broken = CliRun::Run({"apply", s.Rom, s.Dir.File("broken.json")});
    EXPECT_EQ(broken.ExitCode, 1);
    EXPECT_TRUE(broken.Err.contains("line 2: not a map object")) << broken.Err.toStdString();
    EXPECT_EQ(ReadAll(s.Rom), before);
}

} // namespace
