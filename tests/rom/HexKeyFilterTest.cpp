/*
 * The first tests call the key filter directly, the later ones drive a HexEditWidget with
 * simulated keys, clipboard pastes, a menu action and drops, and look at the text that results. In
 * the filter a key stroke takes two calls in a fixed order: HexKeyDown judges the key and its
 * modifiers, then HexKeyPress turns the character into what may be inserted, or into a null
 * character. Text that arrives in one piece is reduced to its hex digits instead. The clipboard
 * outlives a single test, so each test that pastes sets it first.
 */
#include "rom/HexKeyFilter.h"
#include "rom/HexEditWidget.h"
#include "support/QtPrinters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
TEST(HexKeyFilter, KeyThenCharacter) {
    struct Case {
        const char* Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QChar Typed;
        QChar Expected; // null: swallowed
    };
    // Both halves of a stroke must be acceptable. Key_1 is an allowed key, but with the character
    // 0xB9 the stroke is still swallowed, and '!' fails although it shares a key with a digit on
    // many keyboards.
    const std::vector<Case> cases = {
        {"a becomes A", Qt::Key_A, Qt::NoModifier, 'a', 'A'},
        {"F stays", Qt::Key_F, Qt::ShiftModifier, 'F', 'F'},
        {"digit", Qt::Key_7, Qt::NoModifier, '7', '7'},
        {"keypad digit", Qt::Key_3, Qt::KeypadModifier, '3', '3'},
        {"G is swallowed", Qt::Key_G, Qt::NoModifier, 'g', QChar()},
        {"v is no paste", Qt::Key_V, Qt::NoModifier, 'v', QChar()},
        {"blank", Qt::Key_Space, Qt::NoModifier, ' ', QChar()},
        {"shifted digit", Qt::Key_Exclam, Qt::ShiftModifier, '!', QChar()},
        {"allowed key, other character", Qt::Key_1, Qt::NoModifier, QChar(0xB9), QChar()},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, QChar(8), QChar(8)},
    };
    // One filter serves all cases, so a swallowed stroke must leave nothing behind that blocks the
    // next: the backspace passes right after a refused one.
    HexKeyFilter filter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        filter.HexKeyDown(c.Key, c.Modifiers);
        EXPECT_EQ(filter.HexKeyPress(c.Typed), c.Expected);
    }
}

TEST(HexKeyFilter, EditingAndClipboardKeysAreAllowed) {
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right,
                    Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(HexKeyFilter::IsAllowedKey(key));
    }
    for (int key : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_A, Qt::Key_Z})
        EXPECT_TRUE(HexKeyFilter::IsAllowedKey(key, Qt::ControlModifier)) << key;
    // Modifiers are part of the decision in both directions: 1 is allowed alone but not with
    // Control, Z with Control but not alone.
    EXPECT_FALSE(HexKeyFilter::IsAllowedKey(Qt::Key_1, Qt::ControlModifier));
    EXPECT_FALSE(HexKeyFilter::IsAllowedKey(Qt::Key_Z));
    EXPECT_TRUE(HexKeyFilter::IsPasteKey(Qt::Key_V, Qt::ControlModifier));
    EXPECT_TRUE(HexKeyFilter::IsPasteKey(Qt::Key_Insert, Qt::ShiftModifier));
    EXPECT_FALSE(HexKeyFilter::IsPasteKey(Qt::Key_V, Qt::NoModifier));
    // Windows reports AltGr as Control plus Alt, so this combination must not count as a paste.
    EXPECT_FALSE(HexKeyFilter::IsPasteKey(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier));
}

TEST(HexKeyFilter, PastedTextKeepsOnlyHexDigits) {
    // Blank, "$", ":", "-", the line break and "xyz" are dropped, the rest is joined and put in
    // upper case.
    EXPECT_EQ(HexKeyFilter::FilterText("$08 1a:2B-cd\nxyz"), "081A2BCD");
    EXPECT_EQ(HexKeyFilter::FilterText("ghij"), "");
}

// Gives each test a new, empty, visible field.
class HexEditWidgetTest : public ::testing::Test {
protected:
    HexEditWidget Edit;
    void SetUp() override {
        Edit.setObjectName("Txt_Offset");
        Edit.show();
    }
    // Drops text at the end of the field, delivered straight to it: without
    // a drag in progress the application would not pass a drop event on.
    void DropText(const QString& text) {
        // The event only points to the MIME data and does not own it, so the data must live until
        // event() has returned.
        QMimeData mime;
        mime.setText(text);
        QDropEvent drop(QPointF(Edit.width() - 2, Edit.height() / 2), Qt::CopyAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
        // event() is public in QObject, so the cast makes the call possible whatever access the
        // widget gives its override; being virtual, it still runs the widget's own handling.
        static_cast<QObject&>(Edit).event(&drop);
    }
};

TEST_F(HexEditWidgetTest, TypingUpperCasesAndSwallows) {
    // Of the eight strokes "a", "1", "f" and "9" remain; "g", "!", the blank and "z" insert
    // nothing.
    QTest::keyClicks(&Edit, "a1g!f z9");
    EXPECT_EQ(Edit.text(), "A1F9");
}

TEST_F(HexEditWidgetTest, EditingKeysWork) {
    QTest::keyClicks(&Edit, "1234");
    QTest::keyClick(&Edit, Qt::Key_Home);
    // The field goes from "1234" to "B1234", then "B123" after Backspace at the end. Left puts the
    // cursor before the 3, which Delete removes.
    QTest::keyClicks(&Edit, "b");
    QTest::keyClick(&Edit, Qt::Key_End);
    QTest::keyClick(&Edit, Qt::Key_Backspace);
    QTest::keyClick(&Edit, Qt::Key_Left);
    QTest::keyClick(&Edit, Qt::Key_Delete);
    EXPECT_EQ(Edit.text(), "B12");
    QTest::keyClick(&Edit, Qt::Key_A, Qt::ControlModifier); // select all
    QTest::keyClicks(&Edit, "e");
    EXPECT_EQ(Edit.text(), "E");
}

TEST_F(HexEditWidgetTest, PasteKeepsOnlyTheHexDigits) {
    QGuiApplication::clipboard()->setText("$08 1a:zz");
    // Not every platform plugin has a working clipboard. Reading the text back tells this apart
    // from a real failure, and the test is then skipped.
    if (QGuiApplication::clipboard()->text() != "$08 1a:zz")
        GTEST_SKIP() << "no clipboard on this platform";
    QTest::keyClicks(&Edit, "ff");
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), "FF081A");
    QTest::keyClick(&Edit, Qt::Key_Home);
    // The second paste goes in at the cursor, which Home moved to the front: "081A" before
    // "FF081A".
    QTest::keyClick(&Edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit.text(), "081AFF081A");
}

TEST_F(HexEditWidgetTest, ContextMenuPasteKeepsOnlyTheHexDigits) {
    QGuiApplication::clipboard()->setText("x3-c");
    if (QGuiApplication::clipboard()->text() != "x3-c")
        GTEST_SKIP() << "no clipboard on this platform";
    QTest::keyClicks(&Edit, "12");
    // The caller owns the menu that is returned, so the unique_ptr deletes it at the end of the
    // test.
    const std::unique_ptr<QMenu> menu(Edit.CreateHexContextMenu());
    QAction* paste = nullptr;
    // An action's text may carry its shortcut behind a tab, so only the part before the tab is
    // compared, with the label translated as QLineEdit translates it.
    for (QAction* action : menu->actions())
        if (action->text().section('\t', 0, 0) == QLineEdit::tr("&Paste"))
            paste = action;
    // Must stop the test here, because paste is dereferenced next.
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    EXPECT_EQ(Edit.text(), "123C");
}

TEST_F(HexEditWidgetTest, DroppedTextKeepsOnlyTheHexDigits) {
    QTest::keyClicks(&Edit, "12");
    // The event is built here and not by DropText, because its accepted state is checked after
    // delivery.
    QMimeData mime;
    mime.setText("x3-c");
    QDropEvent drop(QPointF(Edit.width() - 2, Edit.height() / 2), Qt::CopyAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    // Delivered straight to the field: without a drag in progress the
    // application would not pass a drop event on.
    static_cast<QObject&>(Edit).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(Edit.text(), "123C");

    mime.setText("zz");
    // This drop aims at the left edge, and no hex digit is left of its text, so the field must
    // stay as it is.
    QDropEvent nothing(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject&>(Edit).event(&nothing);
    EXPECT_EQ(Edit.text(), "123C");
}

// Only what the user enters is filtered: a field that shows "$" + offset
// keeps its "$" when the user types or pastes into it.
TEST_F(HexEditWidgetTest, TheProgramMayShowOtherText) {
    Edit.setText("$001234");
    Edit.end(false);
    QTest::keyClicks(&Edit, "g5");
    EXPECT_EQ(Edit.text(), "$0012345");
    DropText("-6");
    EXPECT_EQ(Edit.text(), "$00123456");
}

TEST_F(HexEditWidgetTest, ReadOnlyFieldsTakeNothing) {
    Edit.setText("AB");
    Edit.setReadOnly(true);
    QTest::keyClicks(&Edit, "c");
    // The clipboard holds valid digits, so nothing but the read-only state can keep them out.
    QGuiApplication::clipboard()->setText("12");
    QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit.text(), "AB");
}

// The digits of a paste or a drop count against the field's maximum length
// after the other characters are dropped: "x1-2" fills two places, not four.
TEST_F(HexEditWidgetTest, FilteredPastesAndDropsKeepTheMaximumLength) {
    Edit.setMaxLength(6);
    QTest::keyClicks(&Edit, "12");
    DropText("x3-4");
    EXPECT_EQ(Edit.text(), "1234");
    // The digits are 5678, but "1234" leaves only two of the six places free, so 56 goes in and 78
    // is cut.
    DropText("--5-6-7-8");
    EXPECT_EQ(Edit.text(), "123456");
}
} // namespace
