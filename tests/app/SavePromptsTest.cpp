#include "app/SavePrompts.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Records which writers ran, in order.
struct WriterLog {
    QStringList Ran;
    void Install(Session& s, bool mapScriptsSucceed = true) {
        s.Writers.Header = [this] { Ran << "header"; };
        s.Writers.Footer = [this] { Ran << "footer"; };
        s.Writers.Cells = [this] { Ran << "cells"; };
        s.Writers.Events = [this] { Ran << "events"; };
        s.Writers.MapScripts = [this, mapScriptsSucceed] {
            Ran << "mapscripts";
            return mapScriptsSucceed;
        };
        s.Writers.MapFile = [this] { Ran << "mapfile"; };
        s.Writers.Connections = [this] { Ran << "connections"; };
        s.Writers.WildPokemon = [this] { Ran << "wild"; };
        s.Writers.WorldMap = [this] { Ran << "worldmap"; };
    }
};

void SetAllMapFlags(Session& s) {
    s.MapChanged = s.FooterChanged = s.HeaderChanged = s.EventsChanged = s.MapScriptsChanged = true;
}

TEST(SavePrompts, YesWritesInOrderThenAsksForConnectionsAndWildData) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    SetAllMapFlags(s);
    s.ConnectionsChanged = s.WildPokemonChanged = true;
    f.Msg.Queue(Messages::Answer::Yes);
    f.Msg.Queue(Messages::Answer::Yes);
    f.Msg.Queue(Messages::Answer::No);
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, false));
    EXPECT_EQ(log.Ran, QStringList({"header", "footer", "cells", "events", "mapscripts", "connections"}));
    EXPECT_EQ(f.Msg.Texts(), QStringList({"Änderungen speichern?", "Anbindungen Speichern?", "WildePokemon Speichern?"}));
    EXPECT_FALSE(s.MapChanged || s.HeaderChanged || s.ConnectionsChanged || s.WildPokemonChanged);
}

TEST(SavePrompts, NoDiscardsAndCancelStops) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    SetAllMapFlags(s);
    f.Msg.Queue(Messages::Answer::Cancel);
    EXPECT_FALSE(SavePrompts::AskSaveMap(s, nullptr, false));
    EXPECT_TRUE(s.MapChanged);

    f.Msg.Queue(Messages::Answer::No);
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, false));
    EXPECT_TRUE(log.Ran.isEmpty());
    EXPECT_FALSE(s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged || s.MapScriptsChanged);
}

TEST(SavePrompts, ForceSavesWithoutAskingAndMapFileModeWritesOnlyTheMapFile) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    s.MapChanged = s.HeaderChanged = true;
    s.MapFileMode = true;
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_TRUE(f.Msg.Log.empty());
    EXPECT_EQ(log.Ran, QStringList({"mapfile"}));
}

TEST(SavePrompts, CancelledMapScriptSaveStopsTheRest) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s, false);
    s.MapScriptsChanged = s.ConnectionsChanged = true;
    EXPECT_FALSE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_EQ(log.Ran, QStringList({"mapscripts"}));
    EXPECT_TRUE(s.ConnectionsChanged);
}

TEST(SavePrompts, AnEditWithoutAWriterStaysPending) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    s.EventsChanged = true;
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_TRUE(s.EventsChanged);
}

TEST(SavePrompts, WorldMapPromptUsesItsOwnQuestion) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    EXPECT_TRUE(SavePrompts::AskSaveWorldMap(s, nullptr, false));
    EXPECT_TRUE(f.Msg.Log.empty());
    s.WorldMapChanged = true;
    f.Msg.Queue(Messages::Answer::Cancel);
    EXPECT_FALSE(SavePrompts::AskSaveWorldMap(s, nullptr, false));
    EXPECT_EQ(f.Msg.Texts(), QStringList({"Weltkarte Speichern?"}));
    EXPECT_TRUE(SavePrompts::AskSaveWorldMap(s, nullptr, true));
    EXPECT_EQ(log.Ran, QStringList({"worldmap"}));
}

} // namespace
