// Relabelling by Tag: every window the program owns follows the language at
// once, by the section it names, whether it is shown or not.
#include "app/TolbrekMainForm.h"
#include "rom/IniFile.h"
#include "support/SessionFixture.h"
#include "text/RelabelWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// A tool window as another part of the program would build it: it names its
// section and title key, its controls carry Tags, and it fills a list in
// its own SpracheAendern().
class ToolWindow : public QDialog {
    Q_OBJECT
public:
    ToolWindow(Session& s, QWidget* parent) : QDialog(parent), S(s) {
        setObjectName("ToolWindow");
        setProperty(Relabel::SectionProperty, "Werkzeug");
        setProperty(Relabel::TitleKeyProperty, "Titel");
        setWindowTitle("Werkzeug");
        Label = Tagged(new QLabel("Etikett", this), 10);
        Button = Tagged(new QPushButton("Knopf", this), 11);
        Group = Tagged(new QGroupBox("Gruppe", this), 12);
        Check = Tagged(new QCheckBox("Haken", Group), 13); // inside a group: walked too
        Picture = Tagged(new QWidget(this), 14);           // a picture: the text is its hint
        Missing = Tagged(new QLabel("Fehlt", this), 99);
        Other = new QWidget(this);
        Other->setProperty(Relabel::SectionProperty, "Anderes"); // a part with its own section
        OtherLabel = Tagged(new QLabel("Anders", Other), 10);
        List = new QComboBox(this);
        Heading = new QLabel("Überschrift", this);
        Heading->setProperty(Relabel::HeadingProperty, 5);
    }
    template <class W> W* Tagged(W* w, int tag) {
        w->setProperty(Relabel::TagProperty, tag);
        return w;
    }
    Q_INVOKABLE void SpracheAendern() {
        ++OwnRuns;
        Relabel::RefillKeepingValue(List,
                                    {S.Texts("Werkzeug", "20", "eins"), S.Texts("Werkzeug", "21", "zwei")});
    }

    Session& S;
    QLabel* Label;
    QPushButton* Button;
    QGroupBox* Group;
    QCheckBox* Check;
    QWidget* Picture;
    QLabel* Missing;
    QWidget* Other;
    QLabel* OtherLabel;
    QComboBox* List;
    QLabel* Heading;
    int OwnRuns = 0;
};

class RelabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        F.Dir.Write("Ini/Sprachen.ini", "[Sprachen]\n0=Deutsch\n1=Probe\n");
        F.Dir.Write("Ini/Sprachen/Probe.ini", "[INI-Version]\nSprache=Probe\nSchriftGroesse=-17\n"
                                              "[Werkzeug]\nTitel=Tool\n10=Label\n11=Button\n12=Group\n"
                                              "13=Tick\n14=Picture hint\n20=one\n21=two\n"
                                              "[Anderes]\n10=Other\n[Menue]\n110=Open it\n");
        F.S->Profile.WriteSetting("Sprache", "Deutsch");
        F.Reset();
        Window = std::make_unique<TTolbrekMainForm>(*F.S);
    }

    void ChooseProbe() {
        QAction* item = Window->findChild<QAction*>("Sprache_Probe");
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    SessionFixture F;
    std::unique_ptr<TTolbrekMainForm> Window;
};

TEST_F(RelabelTest, ChoosingALanguageRelabelsAHiddenWindowByItsSection) {
    ToolWindow tool(*F.S, Window.get());
    ASSERT_TRUE(tool.isHidden());
    tool.List->addItems({"eins", "zwei"});
    tool.List->setCurrentIndex(1);
    ChooseProbe();

    EXPECT_EQ(tool.windowTitle(), "Tool");
    EXPECT_EQ(tool.Label->text(), "Label");
    EXPECT_EQ(tool.Button->text(), "Button");
    EXPECT_EQ(tool.Group->title(), "Group");
    EXPECT_EQ(tool.Check->text(), "Tick");
    EXPECT_EQ(tool.Picture->toolTip(), "Picture hint");
    // A missing key shows which one is missing.
    EXPECT_EQ(tool.Missing->text(), "[99 Werkzeug]");
    // A part that names its own section reads from that one.
    EXPECT_EQ(tool.OtherLabel->text(), "Other");
    // The window's own texts follow, and the chosen item stays chosen.
    EXPECT_GE(tool.OwnRuns, 1);
    EXPECT_EQ(tool.List->itemText(0), "one");
    EXPECT_EQ(tool.List->currentIndex(), 1);
    // The main window itself and the stored choice.
    EXPECT_EQ(Window->Action("Load1")->text(), "Open it");
    EXPECT_EQ(F.S->Profile.ReadProfileString("Sprache", ProfileSectionKind::Settings), "Probe");
    // The language's font: a negative height counts pixels; the heading is
    // bold and its own amount larger.
    EXPECT_EQ(tool.font().pixelSize(), 17);
    EXPECT_EQ(tool.Heading->font().pixelSize(), 22);
    EXPECT_TRUE(tool.Heading->font().bold());
    EXPECT_FALSE(tool.Label->font().bold());
}

TEST_F(RelabelTest, AWindowMadeLaterIsRelabelledWhenShown) {
    ChooseProbe();
    ToolWindow tool(*F.S, Window.get());
    EXPECT_EQ(tool.Label->text(), "Etikett");
    tool.show();
    EXPECT_EQ(tool.Label->text(), "Label");
    EXPECT_EQ(tool.windowTitle(), "Tool");
    tool.hide();
}

TEST_F(RelabelTest, BackToTheFirstLanguageRestoresItsTexts) {
    ToolWindow tool(*F.S, Window.get());
    ChooseProbe();
    ASSERT_EQ(tool.Label->text(), "Label");
    Window->findChild<QAction*>("Sprache_Deutsch")->trigger();
    // Deutsch has no section "Werkzeug": the Tags show what is missing.
    EXPECT_EQ(tool.Label->text(), "[10 Werkzeug]");
    EXPECT_EQ(Window->Action("Load1")->text(), "Laden...");
    EXPECT_EQ(Window->Pages()->tabText(1), "Geh Daten");
}

TEST(Relabel, WithoutALanguageListNothingIsRelabelled) {
    SessionFixture f;
    QFile::remove(f.Dir.File("Ini/Sprachen.ini"));
    f.Reset();
    ToolWindow tool(*f.S, nullptr);
    Relabel::SpracheAendern(&tool, f.S->Texts);
    EXPECT_EQ(tool.Label->text(), "Etikett");
    EXPECT_EQ(tool.windowTitle(), "Werkzeug");
    EXPECT_EQ(tool.OwnRuns, 0);
}

TEST(Relabel, AListKeepsItsValueWhenRefilled) {
    QComboBox fixed;
    fixed.addItems({"a", "b", "c"});
    fixed.setCurrentIndex(2);
    Relabel::RefillKeepingValue(&fixed, {"A", "B", "C"});
    EXPECT_EQ(fixed.currentIndex(), 2);
    EXPECT_EQ(fixed.currentText(), "C");

    // A stored value that has no item (a byte beyond the list) stays shown.
    QComboBox editable;
    editable.setEditable(true);
    editable.addItems({"00 a", "01 b"});
    editable.setEditText("2F");
    Relabel::RefillKeepingValue(&editable, {"00 A", "01 B"});
    EXPECT_EQ(editable.currentText(), "2F");
    EXPECT_EQ(editable.itemText(1), "01 B");
}

TEST(Relabel, LanguageFontHeightsAndMissingFamilies) {
    TempDir dir;
    struct Case {
        const char* Settings;
        int PixelSize;
        int PointSize;
    };
    const Case cases[] = {{"SchriftGroesse=-13\n", 13, -1}, {"SchriftGroesse=9\n", -1, 9}, {"", 11, -1}};
    for (const Case& c : cases) {
        dir.Write("l.ini", QByteArray("[INI-Version]\n") + c.Settings);
        IniFile file(dir.File("l.ini"));
        const QFont font = Relabel::LanguageFont(QFont(), file, false);
        EXPECT_EQ(font.pixelSize(), c.PixelSize) << c.Settings;
        EXPECT_EQ(font.pointSize(), c.PointSize) << c.Settings;
    }
    dir.Write("l.ini", "[INI-Version]\nSchriftArt=No Such Font Family 123\n");
    IniFile missing(dir.File("l.ini"));
    const QFont fallback = Relabel::LanguageFont(QFont(), missing, true);
    EXPECT_NE(fallback.family(), "No Such Font Family 123");
    EXPECT_EQ(fallback.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    const QString present = QFontDatabase::families().value(0);
    if (!present.isEmpty()) {
        dir.Write("l.ini", ("[INI-Version]\nSchriftArt=" + present.toLower() + "\n").toUtf8());
        IniFile known(dir.File("l.ini"));
        EXPECT_EQ(Relabel::LanguageFont(QFont(), known, true).family().toLower(), present.toLower());
    }
}

} // namespace

#include "RelabelTest.moc"
