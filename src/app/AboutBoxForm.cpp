/*
 * Builds the modal about box once in the constructor and fills its changing texts in
 * SpracheAendern. Fixed labels carry a Tag in the section "AboutBox" and hold their German text
 * until they are relabelled; the value labels have no Tag, so SpracheAendern must write them
 * itself. The constructor calls it last, because it needs the labels to exist.
 */
#include "app/AboutBoxForm.h"

#include "app/Session.h"
#include "rom/Conversions.h"
#include "text/RelabelWidget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = "AboutBox";

// Gives the label its object name and the Tag under which its text is looked up, then hands it
// back so that it can be made inside an addRow or addWidget call.
QLabel* Tagged(QLabel* label, const char* name, int tag) {
    label->setObjectName(name);
    label->setProperty(Relabel::TagProperty, tag);
    return label;
}

// An empty label for a value; its text can be selected, so that a version can be copied out of the
// box.
QLabel* Value(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

TAboutBox::TAboutBox(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("AboutBox");
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "Titel");
    setWindowTitle("Über Tolbrek");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("Tolbrek", this);
    name->setObjectName("Lbl_Name");
    // Large and bold: the language's font sets its size when there is one.
    name->setProperty(Relabel::HeadingProperty, 9);
    QFont big = name->font();
    // pointSize() is -1 for a font sized in pixels, and doubling that would be invalid: 9 points
    // become 18, a pixel font gets 18 as well.
    big.setPointSize(big.pointSize() > 0 ? big.pointSize() * 2 : 18);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name);
    Lbl_Version = Value(this, "Lbl_Version");
    Lbl_Kombiliert = Value(this, "Lbl_Kombiliert");
    layout->addWidget(Lbl_Version);
    layout->addWidget(Lbl_Kombiliert);
    layout->addWidget(Tagged(new QLabel("Ein Editor für die Karten der GBA-Pokémon-Spiele.", this),
                             "Lbl_Beschreibung", 10));

    auto* translation = new QGroupBox("Übersetzung", this);
    translation->setObjectName("Grp_Uebersetzung");
    translation->setProperty(Relabel::TagProperty, 20);
    auto* form = new QFormLayout(translation);
    Lbl_Trans_Sprache = Value(translation, "Lbl_Trans_Sprache");
    Lbl_Trans_Version = Value(translation, "Lbl_Trans_Version");
    Lbl_Trans_Name = Value(translation, "Lbl_Trans_Name");
    Lbl_Trans_Kommentare = Value(translation, "Lbl_Trans_Kommentare");
    Lbl_Trans_Kommentare->setWordWrap(true);
    form->addRow(Tagged(new QLabel("Sprache:", translation), "Lbl_Trans_SpracheTitel", 21),
                 Lbl_Trans_Sprache);
    form->addRow(Tagged(new QLabel("Version:", translation), "Lbl_Trans_VersionTitel", 22),
                 Lbl_Trans_Version);
    form->addRow(Tagged(new QLabel("Ersteller:", translation), "Lbl_Trans_NameTitel", 23), Lbl_Trans_Name);
    form->addRow(Tagged(new QLabel("Kommentar:", translation), "Lbl_Trans_KommentareTitel", 24),
                 Lbl_Trans_Kommentare);
    layout->addWidget(translation);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Cmd_OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    SpracheAendern();
}

void TAboutBox::SpracheAendern() {
    Lbl_Version->setText(S.Texts(Section, "12", "Tolbrek Version:") + " " + TOLBREK_VERSION);
    // __DATE__ is the day this source file was compiled, fixed in the program.
    Lbl_Kombiliert->setText(S.Texts(Section, "13", "Kombiliert:") + " " + QString(__DATE__));
    const QString undefined = S.Texts("Allgemein", "49", "Nicht definiert");
    const IniFile& file = S.Texts.File();
    // Without an open language file the four translation values show the "not defined" text, the
    // same default ReadString gets for a missing key.
    const bool open = S.Texts.HasLanguageList() && S.Texts.IsFileOpen();
    auto value = [&](const char* key) {
        return open ? file.ReadString("INI-Version", key, undefined) : undefined;
    };
    Lbl_Trans_Sprache->setText(value("Sprache"));
    Lbl_Trans_Version->setText(value("Version"));
    Lbl_Trans_Name->setText(value("Ersteller"));
    // A label breaks lines at LF alone; the CR of the expansion would show.
    Lbl_Trans_Kommentare->setText(ExpandLineBreaks(value("Kommentar")).remove(QChar(13)));
}
