/*
 * Checks the questions asked before edits are lost and the writers that run after them. Each test
 * sets the session's change flags, queues answers and then compares the message texts, the order
 * of the writers and the flags left over. A flag still set means a pending edit. WriterLog stands
 * in for the real writers, so no ROM is needed.
 */
#include "app/SavePrompts.h"
#include "support/SessionFixture.h"

#include <gtest/gtest.h>

namespace {

// Records which writers ran, in order; like the real writers, each clears
// its flag when it has written.
struct WriterLog {
    QStringList Ran;
    void Install(Session& s, bool mapScriptsSucceed = true) {
        s.Writers.Header = [this, &s] { Write("header", s.HeaderChanged); };
        s.Writers.Footer = [this, &s] { Write("footer", s.FooterChanged); };
        s.Writers.Cells = [this, &s] { Write("cells", s.MapChanged); };
        s.Writers.Events = [this, &s] { Write("events", s.EventsChanged); };
        // Map scripts can fail or be cancelled, so this writer reports its result, and on failure
        // its flag stays set for a later attempt.
        s.Writers.MapScripts = [this, &s, mapScriptsSucceed] {
            Ran << "mapscripts";
            s.MapScriptsChanged = !mapScriptsSucceed;
            return mapScriptsSucceed;
        };
        // Shares MapChanged with the cells writer; MapFileMode decides which of the two runs.
        s.Writers.MapFile = [this, &s] { Write("mapfile", s.MapChanged); };
        s.Writers.Connections = [this, &s] {
            Write("connections", s.ConnectionsChanged);
            return true;
        };
        s.Writers.WildPokemon = [this, &s] { Write("wild", s.WildPokemonChanged); };
        s.Writers.WorldMap = [this, &s] { Write("worldmap", s.WorldMapChanged); };
    }
    void Write(const QString& what, bool& flag) {
        Ran << what;
        flag = false;
    }
};

// Sets the five flags that the first question covers. Connections and wild data have questions of
// their own and are set by the tests that need them.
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
    // One answer per question, in order: map, connections, wild data. The No to the last one drops
    // that edit, so its flag is cleared although no writer ran.
    f.Msg.Queue(Messages::Answer::Yes);
    f.Msg.Queue(Messages::Answer::Yes);
    f.Msg.Queue(Messages::Answer::No);
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, false));
    EXPECT_EQ(log.Ran, QStringList({"header", "footer", "cells", "events", "mapscripts", "connections"}));
    EXPECT_EQ(f.Msg.Texts(),
              QStringList({"Änderungen speichern?", "Anbindungen Speichern?", "WildePokemon Speichern?"}));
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
    // Cancel leaves the edits pending, which lets the second half go on with the same flags.
    EXPECT_TRUE(s.MapChanged);

    f.Msg.Queue(Messages::Answer::No);
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, false));
    // The log is still empty after both rounds: No clears the flags without calling a writer.
    EXPECT_TRUE(log.Ran.isEmpty());
    EXPECT_FALSE(s.MapChanged || s.FooterChanged || s.HeaderChanged || s.EventsChanged ||
                 s.MapScriptsChanged);
}

TEST(SavePrompts, ForceSavesWithoutAskingAndMapFileModeWritesOnlyTheMapFile) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    // HeaderChanged is set as well to show that the header writer does not run in this mode.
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
    // A failed script save ends the whole run even when forced. The connections come later in the
    // order, so they are neither written nor cleared.
    EXPECT_FALSE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_EQ(log.Ran, QStringList({"mapscripts"}));
    EXPECT_TRUE(s.ConnectionsChanged);
}

TEST(SavePrompts, AnEditThatWasNotWrittenStaysPending) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    // Events have no writer yet; the cells writer refuses (e.g. a cancelled move).
    s.EventsChanged = s.MapChanged = true;
    s.Writers.Cells = [] {};
    // The result is true although nothing was written: it tells the caller to go on, while the
    // flags tell what is still pending.
    EXPECT_TRUE(SavePrompts::AskSaveMap(s, nullptr, true));
    EXPECT_TRUE(s.EventsChanged);
    EXPECT_TRUE(s.MapChanged);
}

TEST(SavePrompts, WorldMapPromptUsesItsOwnQuestion) {
    SessionFixture f(SessionFixture::IniSource::Empty);
    Session& s = *f.S;
    WriterLog log;
    log.Install(s);
    // Without a change there is no question, and the answer is to go on.
    EXPECT_TRUE(SavePrompts::AskSaveWorldMap(s, nullptr, false));
    EXPECT_TRUE(f.Msg.Log.empty());
    s.WorldMapChanged = true;
    f.Msg.Queue(Messages::Answer::Cancel);
    EXPECT_FALSE(SavePrompts::AskSaveWorldMap(s, nullptr, false));
    EXPECT_EQ(f.Msg.Texts(), QStringList({"Weltkarte Speichern?"}));
    // The cancelled edit was kept, so the forced call still finds it and writes it, once.
    EXPECT_TRUE(SavePrompts::AskSaveWorldMap(s, nullptr, true));
    EXPECT_EQ(log.Ran, QStringList({"worldmap"}));
}

} // namespace
