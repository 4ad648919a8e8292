/*
 * Builds the dialog that offers the languages of the session's list and, on OK, makes the chosen
 * row the current, stored and opened language. The rows follow the order of Languages(), so a row
 * number doubles as an index into it.
 */
#include "text/SprachwahlForm.h"

#include "app/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSprachwahlForm::TSprachwahlForm(Session& session, QWidget* parent) : QDialog(parent), S(session) {
    setObjectName("SprachwahlForm");
    setWindowTitle("Language select");
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel("Please choose the language you want to use:", this);
    prompt->setObjectName("Lbl_Sprache");
    layout->addWidget(prompt);
    Cbo_Sprache = new QComboBox(this);
    Cbo_Sprache->setObjectName("Cbo_Sprache");
    for (const UiText::Language& language : S.Texts.Languages())
        Cbo_Sprache->addItem(language.DisplayName);
    Cbo_Sprache->setCurrentIndex(S.Texts.IndexOf(S.Texts.CurrentLanguage()));
    layout->addWidget(Cbo_Sprache);
    Cmd_OK = new QPushButton("OK", this);
    Cmd_OK->setObjectName("Cmd_OK");
    Cmd_OK->setDefault(true);
    layout->addWidget(Cmd_OK, 0, Qt::AlignRight);
    connect(Cmd_OK, &QPushButton::clicked, this, &TSprachwahlForm::Cmd_OKClick);
}

void TSprachwahlForm::Cmd_OKClick() {
    const int index = Cbo_Sprache->currentIndex();
    // A list without a choice gives -1; the dialog then stays open and nothing is stored.
    if (index < 0 || index >= S.Texts.Languages().size())
        return;
    const QString name = S.Texts.Languages()[index].DisplayName;
    S.Texts.SetCurrentLanguage(name);
    // The stored setting also makes Wanted() false at the next start, since that tests for this
    // key.
    S.Profile.WriteSetting("Sprache", name);
    S.Texts.OpenLanguage(index);
    accept();
}

bool TSprachwahlForm::Wanted(Session& session) {
    return !session.Profile.SettingExists("Sprache") && !session.Texts.Languages().isEmpty();
}
