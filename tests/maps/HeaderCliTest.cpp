/*
 * Checks the command line's dump and resave on ROM images built for the test. The image is written
 * to a temporary directory, the program is run on it, and its JSON is compared with the offsets
 * and pointers the builder knows from BuiltRom. For resave, the summary line has to report that no
 * byte changed.
 */
#include "cli/CliTestSupport.h"
#include "rom/Conversions.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Map 0.0 with map scripts of every kind and two connections; the indoor
// map 1.0 has neither.
RomBuilder WithScriptsAndConnections(GameFamily family) {
    RomBuilder b(family);
    b.SetTitle("TOLBREK TEST");
    MapPlan& m = b.Map(0, 0);
    // Types 2 and 4 carry a variable and a value, so they lead to a table of records; type 1 has
    // no table in the dump.
    m.MapScripts = {
        {.Type = 1}, {.Type = 2, .Flag = 0x4051, .Value = 3}, {.Type = 4, .Flag = 0x4052}, {.Type = 5}};
    m.Connections = {{.Direction = 2, .Offset = -3, .Bank = 0, .Map = 1},
                     {.Direction = 4, .Offset = 2, .Bank = 1, .Map = 0}};
    // Two different values other than zero, so that bytes read from the wrong place or swapped
    // would show.
    m.Byte19 = 0x05;
    m.Byte1A = 0x0D;
    return b;
}

// EXPECT is used because an ASSERT cannot leave a function that returns a value. Output that is
// not JSON gives an empty object, so the caller's checks fail instead of crashing.
QJsonObject Dump(const QString& path, const QString& ref) {
    const CliRun run = CliRun::Run({"dump", path, ref});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    return QJsonDocument::fromJson(run.Out.toUtf8()).object();
}

TEST(HeaderCli, DumpListsMapScriptsConnectionsAndTheHeaderBytes) {
    TempDir dir;
    const BuiltRom built = WithScriptsAndConnections(GameFamily::E).Build();
    const QString path = dir.File("test.gba");
    built.WriteFile(path);

    const QJsonObject map = Dump(path, "0.0");
    const BuiltMap& m = built.Map(0, 0);
    EXPECT_EQ(map["header"].toObject()["byte19"].toInt(), 0x05);
    EXPECT_EQ(map["header"].toObject()["byte1A"].toInt(), 0x0D);
    const QJsonArray scripts = map["mapScripts"].toArray();
    ASSERT_EQ(scripts.size(), 4);
    EXPECT_EQ(scripts[0].toObject()["type"].toInt(), 1);
    EXPECT_FALSE(scripts[0].toObject().contains("table"));
    const QJsonObject frame = scripts[1].toObject();
    // A script entry is a type byte and a 4-byte pointer. Adding 5 skips the first entry and
    // adding 1 skips the second one's type byte.
    const RomOffset table = built.PointerAt(m.MapScripts + 5 + 1);
    EXPECT_EQ(frame["script"].toString(), Hex6(table));
    const QJsonArray records = frame["table"].toArray();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].toObject()["var"].toInt(), 0x4051);
    EXPECT_EQ(records[0].toObject()["value"].toInt(), 3);
    // The variable and the value take 2 bytes each, so the record's script pointer follows at
    // table + 4.
    EXPECT_EQ(records[0].toObject()["script"].toString(), Hex6(built.PointerAt(table + 4)));
    EXPECT_EQ(scripts[2].toObject()["table"].toArray().size(), 1);

    const QJsonObject connections = map["connections"].toObject();
    EXPECT_EQ(connections["count"].toInt(), 2);
    EXPECT_EQ(connections["listOffset"].toString(), Hex6(m.ConnectionList));
    const QJsonArray list = connections["list"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject()["direction"].toInt(), 2);
    EXPECT_EQ(list[0].toObject()["offset"].toInt(), -3);
    EXPECT_EQ(list[1].toObject()["mapGroup"].toInt(), 1);
    EXPECT_EQ(list[1].toObject()["mapNum"].toInt(), 0);

    // Missing scripts are an empty array, but missing connections are null.
    const QJsonObject bare = Dump(path, "1.0");
    EXPECT_TRUE(bare["mapScripts"].isArray());
    EXPECT_TRUE(bare["mapScripts"].toArray().isEmpty());
    EXPECT_TRUE(bare["connections"].isNull());
}

TEST(HeaderCli, ResavingMapScriptsAndConnectionsChangesNoByteInAnyFamily) {
    for (GameFamily family : {GameFamily::RS, GameFamily::E, GameFamily::FRLG}) {
        SCOPED_TRACE(int(family));
        TempDir dir;
        const QString path = dir.File("test.gba");
        WithScriptsAndConnections(family).Build().WriteFile(path);
        const CliRun run = CliRun::Run({"resave", path});
        ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
        // The leading space matters: without it "10 bytes changed" would match too.
        EXPECT_TRUE(run.Out.endsWith(" 0 bytes changed\n")) << run.Out.toStdString();
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
    }
}

} // namespace
