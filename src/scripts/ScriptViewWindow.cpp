#include "scripts/ScriptViewWindow.h"

#include "app/Session.h"
#include "app/ShellWindow.h"
#include "rom/Conversions.h"
#include "scripts/RomScripts.h"
#include "scripts/ScriptListingText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr const char* Section = "Skriptansicht";

QString PointerText(uint32_t pointer) {
    return "0x" + Hex(pointer, 8);
}

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> view) : QObject(parent), View(std::move(view)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            View();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> View;
};
} // namespace

void ViewScriptOnDoubleClick(QWidget* field, std::function<void()> view) {
    field->installEventFilter(new DoubleClickFilter(field, std::move(view)));
}

ScriptViewWindow::ScriptViewWindow(Session& session, ScriptViewRequest request, QWidget* owner)
    : QWidget(owner, Qt::Window), S(session), Original(request), Current(std::move(request)) {
    setObjectName("ScriptViewWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Cmd_Zurueck = new QPushButton(this);
    Cmd_Zurueck->setObjectName("Cmd_Zurueck");
    Lbl_Adresse = new QLabel(this);
    Lbl_Adresse->setObjectName("Lbl_Adresse");
    Lbl_Adresse->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Chk_AllesAufklappen = new QCheckBox(this);
    Chk_AllesAufklappen->setObjectName("Chk_AllesAufklappen");
    top->addWidget(Cmd_Zurueck);
    top->addWidget(Lbl_Adresse, 1);
    top->addWidget(Chk_AllesAufklappen);
    layout->addLayout(top);
    Txt_Skript = new QTextBrowser(this);
    Txt_Skript->setObjectName("Txt_Skript");
    Txt_Skript->setOpenLinks(false);
    Txt_Skript->setLineWrapMode(QTextEdit::NoWrap);
    Txt_Skript->document()->setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(Txt_Skript, 1);
    auto* bottom = new QHBoxLayout;
    Cmd_Schliessen = new QPushButton(this);
    Cmd_Schliessen->setObjectName("Cmd_Schliessen");
    bottom->addStretch(1);
    bottom->addWidget(Cmd_Schliessen);
    layout->addLayout(bottom);
    resize(760, 560);

    connect(Txt_Skript, &QTextBrowser::anchorClicked, this, &ScriptViewWindow::FollowLink);
    connect(Cmd_Zurueck, &QPushButton::clicked, this, &ScriptViewWindow::Back);
    connect(Cmd_Schliessen, &QPushButton::clicked, this, &QWidget::close);
    connect(Chk_AllesAufklappen, &QCheckBox::toggled, this, &ScriptViewWindow::Render);
    if (auto* main = qobject_cast<ShellWindow*>(owner)) {
        // The addresses belong to the ROM that was open.
        connect(main, &ShellWindow::RomLoaded, this, &QWidget::close);
        connect(main, &ShellWindow::RomUnloaded, this, &QWidget::close);
        connect(main, &ShellWindow::LanguageChanged, this, &ScriptViewWindow::Relabel);
    }
    Relabel();
}

ScriptViewWindow* ScriptViewWindow::Show(Session& session, const ScriptViewRequest& request,
                                         QWidget* anchor) {
    if (request.Pointers.empty() || !anchor)
        return nullptr;
    QWidget* owner = anchor->window();
    for (ScriptViewWindow* open : owner->findChildren<ScriptViewWindow*>(Qt::FindDirectChildrenOnly))
        if (open->Asked() == request) {
            open->show();
            open->raise();
            open->activateWindow();
            return open;
        }
    auto* window = new ScriptViewWindow(session, request, owner);
    window->show();
    return window;
}

void ScriptViewWindow::Relabel() {
    Chk_AllesAufklappen->setText(S.Texts(Section, "21", "Alles aufklappen"));
    Cmd_Zurueck->setText(S.Texts(Section, "22", "Zurück"));
    Cmd_Schliessen->setText(S.Texts(Section, "23", "Schließen"));
    Render();
}

void ScriptViewWindow::Render() {
    QStringList shown;
    for (const uint32_t p : Current.Pointers)
        shown << PointerText(p);
    const QString title = S.Texts(Section, "1", "Skript %1").arg(shown.join(", "));
    setWindowTitle(title);
    Lbl_Adresse->setText(title);
    Cmd_Zurueck->setEnabled(!History.empty());
    const RomScripts scripts(S);
    if (!scripts.HasTables()) {
        Txt_Skript->setPlainText(
            S.Texts(Section, "17", "Für dieses Spiel sind keine Skriptbefehle bekannt."));
        return;
    }
    const bool all = Chk_AllesAufklappen->isChecked();
    const ScriptListing listing = scripts.Decode(Current.Pointers, all);
    Txt_Skript->setHtml(ScriptListingText::Format(listing, S.Texts, true, Current.Labels));
    // In address order the script asked for may come after others.
    if (all)
        Txt_Skript->scrollToAnchor(PointerText(Current.Pointers.front()));
}

QString ScriptViewWindow::ListingText() const {
    return Txt_Skript->toPlainText();
}

void ScriptViewWindow::FollowLink(const QUrl& link) {
    uint32_t pointer = 0;
    if (!ScriptListingText::ParseLink(link.toString(), pointer))
        return;
    // With every script listed the target is already there.
    if (Chk_AllesAufklappen->isChecked()) {
        Txt_Skript->scrollToAnchor(PointerText(pointer));
        return;
    }
    History.push_back(Current);
    Current = ScriptViewRequest::Single(pointer);
    Render();
}

void ScriptViewWindow::Back() {
    if (History.empty())
        return;
    Current = History.back();
    History.pop_back();
    Render();
}
