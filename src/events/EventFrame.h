#pragma once

#include "events/EventRecords.h"

#include <QGroupBox>
#include <functional>

class HexEditWidget;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Session;
struct MapEvents;

// Sets the text of root and every control under it that carries a Tag
// (labels, buttons, check boxes, group boxes) from the language section; a
// key that is missing gives the control's built-in caption.
void RelabelByTag(Session& session, QWidget* root, const QString& section);

// What a panel asks of the events page around it.
struct EventFrameHooks {
    std::function<void()> Redraw;                // the canvas, after a position or picture changed
    std::function<void(uint32_t)> OpenScript;    // the external script editor on a script pointer
    std::function<void(uint32_t)> ViewScript;    // the script viewer on a script pointer
    std::function<void(int, int, int)> GoToWarp; // bank, map, warp number
    std::function<void(int)> OpenSecretBase;     // secret base ID
    std::function<bool()> SelectionRunning;      // a record is being selected (no redraws)
    std::function<bool()> SpritesShown;          // "ZeigeSprites" is checked
};

// One panel of the events page: every field of the selected record of its
// kind in a control of its own, each edit written straight into the record.
// The controls' Tags are keys of the language section "Events".
class EventFrame : public QGroupBox {
    Q_OBJECT
public:
    EventFrame(Session& session, EventKind kind, const char* objectName, QWidget* parent);

    EventKind Kind() const { return OwnKind; }
    // Fills every control from the selected record (nothing when another
    // kind is selected) and sets the caption to the kind and number.
    void FrameActivate();
    // Sets the texts of the labels, check boxes and buttons from the language.
    virtual void Relabel();

    EventFrameHooks Hooks;

    // The kind's name as the lists and the status bar show it.
    static QString KindName(Session& session, EventKind kind);

protected:
    virtual void Fill() = 0;

    MapEvents& Events() const;
    // The selected record is one of this panel's kind.
    bool HasRecord() const;
    int Record() const;

    // The controls, each on a row of the form with a label carrying the
    // Tag. store gets the accepted value; positions redraw the canvas.
    enum HexFlags { Position = 1, WaitWhileEmpty = 2 };
    HexEditWidget* AddHex(const char* name, int tag, const char* label, int digits,
                          std::function<void(int)> store, int flags = 0);
    QLineEdit* AddScript(const char* name, int tag, const char* label, std::function<void(uint32_t)> store);
    QSpinBox* AddSpin(const char* name, int tag, const char* label, std::function<void(int)> store);
    QComboBox* AddList(const char* name, int tag, const char* label, std::function<void(int)> store);
    QCheckBox* AddCheck(const char* name, int tag, const char* caption, std::function<void(bool)> store);
    QPushButton* AddButton(const char* name, int tag, const char* caption, std::function<void()> click);
    // "Script öffnen" (Cmd_Open) and "Script ansehen" (Cmd_View) side by side
    // on one row, for the script that pointer gives; a double click on the
    // script field views it too. EnableScriptButtons after each fill.
    void AddScriptButtons(QLineEdit* field, int openTag, int viewTag, std::function<uint32_t()> pointer);
    void EnableScriptButtons(uint32_t pointer);
    QLabel* AddNote(const char* name, int tag, const char* text);
    // The label of a control's row (to show, hide or rename with it).
    QLabel* LabelOf(QWidget* control) const;
    // Shows or hides the row of a control (or of the row the control sits in).
    void SetRowVisible(QWidget* control, bool visible);

    // Shows value as hex digits, or a pointer as a script text, without
    // writing anything back.
    void ShowHex(HexEditWidget* field, int value, int digits);
    void ShowScript(QLineEdit* field, uint32_t pointer);
    // A change of the user's: the events were edited.
    void Changed();
    // Says in the status bar when the selected record now lies outside the
    // map (the game then never shows or reaches it), naming it.
    void ReportOutsideMap();

    Session& S;
    QFormLayout* Form = nullptr;
    QPushButton* Cmd_Open = nullptr;
    QPushButton* Cmd_View = nullptr;

private:
    EventKind OwnKind;
};
