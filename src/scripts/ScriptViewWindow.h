#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;
class Session;

// What a viewer window shows: the scripts at these pointers, each under a
// heading with its label (a map script's type, a table record's condition).
struct ScriptViewRequest {
    std::vector<uint32_t> Pointers;
    std::map<uint32_t, QString> Labels;

    static ScriptViewRequest Single(uint32_t pointer) { return {{pointer}, {}}; }
    bool operator==(const ScriptViewRequest&) const = default;
};

// A script of the open ROM, read-only: one command a line with its address,
// the texts, movements and item lists under their commands. Branches are
// links that show their target (with "Zurück" back to where the link was);
// "Alles aufklappen" lists every script reached once, in address order.
// One window per script: asking for a script whose window is open raises it.
// The windows close when another ROM is loaded.
class ScriptViewWindow : public QWidget {
    Q_OBJECT
public:
    ScriptViewWindow(Session& session, ScriptViewRequest request, QWidget* owner);

    // The window of request under the top-level window of anchor: the open
    // one, or a new one. A pointer of 0 shows nothing.
    static ScriptViewWindow* Show(Session& session, const ScriptViewRequest& request, QWidget* anchor);

    // The texts of the language; the listing is made again in it.
    void Relabel();
    const ScriptViewRequest& Asked() const { return Original; }
    const ScriptViewRequest& Shown() const { return Current; }
    // What the window shows, as the command line prints it.
    QString ListingText() const;
    // A click on a link of the listing ("script:0x08XXXXXX").
    void FollowLink(const QUrl& link);
    void Back();

private:
    void Render();

    Session& S;
    const ScriptViewRequest Original;
    ScriptViewRequest Current;
    std::vector<ScriptViewRequest> History;
    QLabel* Lbl_Adresse = nullptr;
    QCheckBox* Chk_AllesAufklappen = nullptr;
    QPushButton* Cmd_Zurueck = nullptr;
    QPushButton* Cmd_Schliessen = nullptr;
    QTextBrowser* Txt_Skript = nullptr;
};

// A double click on field calls view (the script fields of the panels).
void ViewScriptOnDoubleClick(QWidget* field, std::function<void()> view);
