#pragma once

#include "app/TolbrekMainForm.h"
#include "events/EventsPage.h"
#include "gfx/PictureView.h"
#include "maps/MapListBuilder.h"
#include "maps/MapOpening.h"
#include "sample/RomBuilder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedOffsetChooser.h"
#include "support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

// The main window offscreen with an image loaded through "Laden" and a map
// open on the events page; controls are found by their object names.
class EventsPageTest : public ::testing::Test {
protected:
    void Start(const BuiltRom& rom, const QString& ref = "0.0") {
        Built = rom;
        // The texts the tests compare with are the built-in German ones.
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        RomPath = F.WriteRom(rom);
        F.Ask.OpenNames.push_back(RomPath);
        Window->Action("Load1")->trigger();
        ASSERT_TRUE(S().Rom.IsOpen) << F.Msg.Texts().join('\n').toStdString();
        S().Chooser = &Chooser;
        OpenMap(ref);
        ShowPage(TTolbrekMainForm::PageEvents);
    }
    void StartSample(const QString& ref = "0.0") {
        BuiltRom sample;
        sample.Image = [] {
            QFile f(QStringLiteral(TOLBREK_BINARY_DIR) + "/TolbrekDemo.gba");
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        Start(sample, ref);
    }
    void OpenMap(const QString& ref) {
        Maps::MapOeffnen(S(), ref, true, Window.get());
        ASSERT_EQ(S().CurrentMapRef, ref);
        QCoreApplication::processEvents();
        F.Msg.Clear();
    }
    void ShowPage(int page) {
        Window->Pages()->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }

    Session& S() { return *F.S; }
    MapEvents& Events() { return S().LoadedMap.Events; }
    EventsPage* Page() const { return Window->findChild<EventsPage*>("EventsPage"); }
    // A control of the page's own column (the kind list, the record number ...).
    template <class W> W* Control(const char* name) const {
        W* w = Window->findChild<QWidget*>("EventAuswahl")->findChild<W*>(name);
        if (!w)
            w = Page()->findChild<W*>(name, Qt::FindDirectChildrenOnly);
        if (!w)
            w = Window->findChild<QWidget*>("EventColumn")->findChild<W*>(name, Qt::FindDirectChildrenOnly);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A control of one panel (TFrame_People, TEventMengeFrame, ...).
    template <class W> W* In(const char* panel, const char* name) const {
        QWidget* frame = Window->findChild<QWidget*>(panel);
        EXPECT_NE(frame, nullptr) << panel;
        W* w = frame ? frame->findChild<W*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << panel << "/" << name;
        return w;
    }
    QString Text(const char* panel, const char* name) const { return In<QLineEdit>(panel, name)->text(); }
    // Types text into a panel's field as the user would: the old text goes first.
    void Type(const char* panel, const char* name, const QString& text) {
        QLineEdit* field = In<QLineEdit>(panel, name);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void Choose(int kindItem, int record) {
        Control<QComboBox>("Cbo_EventTypen")->setCurrentIndex(kindItem);
        Control<QSpinBox>("Spin_Nr")->setValue(record);
    }
    PictureView* Box() const { return Window->findChild<PictureView*>("EventBox"); }
    // The middle of block (x, y) in the view (which may be doubled).
    QPoint At(int x, int y) const {
        const int cell = 16 * Box()->ShownScale();
        return {x * cell + cell / 2, y * cell + cell / 2};
    }
    QByteArray FileBytes() const {
        QFile f(RomPath);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
    BuiltRom Built;
    QString RomPath;
    ScriptedOffsetChooser Chooser;
};
