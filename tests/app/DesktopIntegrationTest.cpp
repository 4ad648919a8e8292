// The files Tolbrek leaves for the desktop keep what other programs wrote.
#include "app/DesktopIntegration.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Points the user's data folder at a temporary one, so the tests never touch the real
// recently-used list.
class DesktopIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("XDG_DATA_HOME", QFile::encodeName(Home.Path() + "data")); }
    // The variable belongs to the whole process, so it is put back for the tests that follow.
    void TearDown() override { qputenv("XDG_DATA_HOME", Saved); }
    QString RecentList() const {
        QFile f(Home.File("data/recently-used.xbel"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    // Read while the fixture is constructed, which is before SetUp overwrites the variable.
    QByteArray Saved = qgetenv("XDG_DATA_HOME");
    TempDir Home;
};

TEST_F(DesktopIntegrationTest, TheRecentlyUsedListKeepsOtherEntriesAndHoldsOursOnce) {
    Home.Write(
        "data/recently-used.xbel",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
        "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "<bookmark href=\"file:///home/u/letter.txt\" added=\"2020-01-01T00:00:00Z\">"
        "<info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
        "<bookmark:applications><bookmark:application name=\"Notes\" exec=\"&apos;notes %u&apos;\" "
        "count=\"2\"/></bookmark:applications></metadata></info></bookmark>\n"
        "</xbel>\n");
    // The space in the name is deliberate: the list holds URLs, so it must appear there as %20.
    const QString rom = Home.Write("my rom.gba", "x");
    ASSERT_TRUE(DesktopIntegration::AddToRecentlyUsed(rom));
    // The second call must succeed as well, yet leave a single entry for the same file.
    ASSERT_TRUE(DesktopIntegration::AddToRecentlyUsed(rom));
    const QString list = RecentList();
    const QString href = QUrl::fromLocalFile(rom).toString(QUrl::FullyEncoded);
    EXPECT_EQ(list.count("href=\"" + href + "\""), 1) << list.toStdString();
    EXPECT_TRUE(href.contains("my%20rom.gba"));
    EXPECT_TRUE(list.contains("href=\"file:///home/u/letter.txt\"")) << list.toStdString();
    EXPECT_TRUE(list.contains("name=\"Notes\"")) << list.toStdString();
    // The entry above was written with &apos; and comes back with plain quotes. Inside a
    // double-quoted attribute both mean the same, so the value is unchanged.
    EXPECT_TRUE(list.contains("exec=\"'notes %u'\"")) << list.toStdString();
    EXPECT_TRUE(list.contains("type=\"application/x-gba-rom\"")) << list.toStdString();
    EXPECT_TRUE(list.contains("<bookmark:application name=\"Tolbrek\"")) << list.toStdString();
}

TEST_F(DesktopIntegrationTest, AListThatIsNotOneIsLeftAlone) {
    // Well-formed XML, but with another root element: the call reports failure and the text stays
    // as it was.
    Home.Write("data/recently-used.xbel", "<notes><note/></notes>");
    EXPECT_FALSE(DesktopIntegration::AddToRecentlyUsed(Home.Write("a.gba", "x")));
    EXPECT_EQ(RecentList(), "<notes><note/></notes>");
    // The right root this time, but cut off in the middle of a tag, so it cannot be parsed.
    Home.Write("data/recently-used.xbel", "<xbel><bookmark");
    EXPECT_FALSE(DesktopIntegration::AddToRecentlyUsed(Home.Write("a.gba", "x")));
    EXPECT_EQ(RecentList(), "<xbel><bookmark");
}

TEST_F(DesktopIntegrationTest, TheLinkToTheLastRomStaysInAWritableProgramFolder) {
    // The folder comes back without its trailing slash, hence cleanPath on the expected side.
    EXPECT_EQ(DesktopIntegration::LastRomLinkFolder(Home.Path()), QDir::cleanPath(Home.Path()));
    // A folder that does not exist (or cannot be written) sends it to the user's data.
    EXPECT_EQ(DesktopIntegration::LastRomLinkFolder(Home.Path() + "missing/"), Home.Path() + "data/tolbrek");
    // Asking for the folder must also leave it in place, ready for the link.
    EXPECT_TRUE(QFileInfo(Home.Path() + "data/tolbrek").isDir());
}

} // namespace
