#pragma once

#include "app/TolbrekMainForm.h"
#include "maps/MapOpening.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The main window offscreen, its texts the built-in German ones, over a
// session of its own. Controls are found by their object names.
class GermanWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    Session& S() { return *F.S; }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
};

// The same with a copy of the sample ROM opened through "Laden" and its
// map 0.0 open.
class SampleWindowTest : public GermanWindowTest {
protected:
    void SetUp() override {
        GermanWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString path = F.Dir.File("demo.gba");
        QFile::copy(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba", path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        F.Ask.OpenNames.push_back(path);
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        OpenMap("0.0");
    }

    void OpenMap(const QString& ref) {
        Maps::MapOeffnen(S(), ref, true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, ref);
        ASSERT_FALSE(Window->NoMapShown());
        QCoreApplication::processEvents();
        F.Msg.Clear();
    }

    LoadedMap& Map() { return S().LoadedMap; }
    int BlockAt(int x, int y) { return Map().CellBlocks[size_t(y * Map().MapWidth + x)]; }
    int PermissionAt(int x, int y) { return Map().CellPermissions[size_t(y * Map().MapWidth + x)]; }
};
