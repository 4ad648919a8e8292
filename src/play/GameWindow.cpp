#include "play/GameWindow.h"

#include "app/FirstUse.h"
#include "app/Session.h"
#include "app/ShellWindow.h"
#include "gfx/PictureView.h"
#include "mapedit/MapCanvasPanel.h"
#include "play/GameScreenView.h"
#include "play/GameSound.h"
#include "play/PlayFromEditor.h"
#include "text/RelabelWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The procedure gets this much of each turn of the event loop.
constexpr qint64 SliceNanoseconds = 12'000'000;
// More frames than this behind (a busy machine, a stop in a debugger): the
// game carries on from now rather than racing to catch up.
constexpr int64_t MostFramesBehind = 10;
constexpr char Section[] = "ImSpiel";

QPushButton* Button(QWidget* parent, const char* name, int tag, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty(Relabel::TagProperty, tag);
    // The keyboard belongs to the game.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// "Hier im Spiel testen" on the map view: Shift with the right button (the
// right button alone picks a block), or the menu key over a cell.
class MapViewPlayMenu : public QObject {
public:
    MapViewPlayMenu(Session& session, PictureView* view, std::shared_ptr<FirstUse<GameWindow>> game)
        : QObject(view), S(session), View(view), Game(std::move(game)) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        QPoint cell;
        QPoint global;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton || !(mouse->modifiers() & Qt::ShiftModifier))
                return false;
            const QPoint pixel = View->PixelAt(mouse->position().toPoint());
            // QPoint's division rounds: the cell is the integer quotient.
            cell = pixel.x() < 0 || pixel.y() < 0 ? QPoint(-1, -1) : QPoint(pixel.x() / 16, pixel.y() / 16);
            global = mouse->globalPosition().toPoint();
        } else if (event->type() == QEvent::ContextMenu &&
                   static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            cell = S.MapEdit.HoverCell;
            global = static_cast<QContextMenuEvent*>(event)->globalPos();
        } else {
            return false;
        }
        if (cell.x() < 0 || cell.y() < 0 || cell.x() >= S.LoadedMap.MapWidth ||
            cell.y() >= S.LoadedMap.MapHeight)
            return true;
        QMenu menu;
        QAction* here = menu.addAction(S.Texts(Section, "30", "Hier im Spiel testen"));
        here->setObjectName("HierImSpielTesten");
        const QString why = PlayFromEditor::UnavailableReason(S);
        here->setEnabled(why.isEmpty());
        here->setToolTip(why);
        menu.setToolTipsVisible(true);
        if (menu.exec(global) == here)
            Game->Get()->Start(cell);
        return true;
    }

private:
    Session& S;
    PictureView* View;
    std::shared_ptr<FirstUse<GameWindow>> Game;
};
} // namespace

GameWindow::GameWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), S(session), Keys(S.Profile) {
    setObjectName("GameWindow");
    setProperty(Relabel::SectionProperty, Section);
    setProperty(Relabel::TitleKeyProperty, "20");
    setWindowTitle(S.Texts(Section, "20", "Im Spiel testen"));
    setFocusPolicy(Qt::StrongFocus);

    Screen = new GameScreenView(this);
    Screen->setObjectName("GameScreen");
    Cmd_Pause = Button(this, "Cmd_Pause", 21, S.Texts(Section, "21", "Pause"));
    Cmd_Pause->setCheckable(true);
    Cmd_Neustart = Button(this, "Cmd_Neustart", 22, S.Texts(Section, "22", "Neustart"));
    Cmd_Bildschirmfoto = Button(this, "Cmd_Bildschirmfoto", 23, S.Texts(Section, "23", "Bildschirmfoto..."));
    Cmd_NochmalHier = Button(this, "Cmd_NochmalHier", 24, S.Texts(Section, "24", "Nochmal hier"));
    StatusLine = new QLabel(this);
    StatusLine->setObjectName("Lbl_ImSpielStatus");
    StatusLine->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Cmd_Pause, Cmd_Neustart, Cmd_NochmalHier, Cmd_Bildschirmfoto})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Screen, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusLine);

    connect(Cmd_Pause, &QPushButton::toggled, this, [this](bool on) { SetPaused(on); });
    connect(Cmd_Neustart, &QPushButton::clicked, this, [this] { Restart(); });
    connect(Cmd_NochmalHier, &QPushButton::clicked, this, [this] { EnterAgain(); });
    connect(Cmd_Bildschirmfoto, &QPushButton::clicked, this, [this] { TakeScreenshot(); });

    Ticker.setTimerType(Qt::PreciseTimer);
    Ticker.setInterval(4);
    connect(&Ticker, &QTimer::timeout, this, [this] { Tick(); });
    ShowPhase();
}

GameWindow::~GameWindow() = default;

void GameWindow::Install(ShellWindow& window) {
    Session& s = window.S;
    // Built at the first start of a game.
    const auto game = FirstUse<GameWindow>::Make(window, [&window] { return new GameWindow(window.S, &window); });
    const auto start = [game] { game->Get()->Start(std::nullopt); };
    window.Wire("ImSpielTesten1", start);
    window.Wire("Img_Play", start);
    // Enabled for an open map of a game whose addresses are known; the
    // reason shows on the disabled item otherwise.
    const auto refresh = [&window, &s] {
        const QString why = PlayFromEditor::UnavailableReason(s);
        for (const char* name : {"ImSpielTesten1", "Img_Play"}) {
            window.SetItemEnabled(name, why.isEmpty());
            if (QAction* action = window.Action(name)) {
                action->setStatusTip(why);
                action->setToolTip(why.isEmpty() ? action->text() : why);
            }
        }
    };
    ChainHook(s.MapUi.MapOpened, refresh);
    const auto stop = [game, refresh] {
        if (GameWindow* built = game->Built())
            built->close();
        refresh();
    };
    QObject::connect(&window, &ShellWindow::RomLoaded, &window, stop);
    QObject::connect(&window, &ShellWindow::RomUnloaded, &window, stop);
    if (auto* panel = window.findChild<MapCanvasPanel*>())
        new MapViewPlayMenu(s, panel->MapView(), game);
}

std::optional<PlaySetup> GameWindow::SaveAndPrepare(QWidget* owner) {
    const QString why = PlayFromEditor::UnavailableReason(S);
    if (!why.isEmpty()) {
        S.Msg.ShowError(why, owner);
        return std::nullopt;
    }
    if (!PlayFromEditor::SaveBeforePlaying(S, owner))
        return std::nullopt;
    QString error;
    std::optional<PlaySetup> setup = PlayFromEditor::Prepare(S, owner, error);
    if (!setup && !error.isEmpty())
        S.Msg.ShowError(error, owner);
    return setup;
}

bool GameWindow::Start(std::optional<QPoint> cell) {
    const std::optional<PlaySetup> setup = SaveAndPrepare(parentWidget());
    if (!setup)
        return false;
    ChosenCell = cell;
    ChosenMap = S.CurrentMapRef;
    Run(*setup, PlayFromEditor::TargetOf(S, cell));
    show();
    raise();
    activateWindow();
    return true;
}

void GameWindow::Restart() {
    // The same cell as before while the same map is open.
    Start(S.CurrentMapRef == ChosenMap ? ChosenCell : std::nullopt);
}

bool GameWindow::EnterAgain() {
    if (Play.Phase() != PlayPhase::Running)
        return Start(S.CurrentMapRef == ChosenMap ? ChosenCell : std::nullopt);
    const std::optional<PlaySetup> setup = SaveAndPrepare(this);
    if (!setup)
        return false;
    if (S.CurrentMapRef != ChosenMap) {
        ChosenCell.reset();
        ChosenMap = S.CurrentMapRef;
    }
    // A ROM that grew or shrank does not fit the running cartridge: start over.
    if (!Game.ReplaceRom(setup->Rom)) {
        Run(*setup, PlayFromEditor::TargetOf(S, ChosenCell));
        return true;
    }
    Sound->Stop();
    Play.EnterAgain(PlayFromEditor::TargetOf(S, ChosenCell));
    ShowPhase();
    Ticker.start();
    return true;
}

void GameWindow::Run(const PlaySetup& setup, const PlayPlace& target) {
    // The audio output is looked for on the first run, not at the editor's start.
    if (!Sound)
        Sound = new GameSound(this);
    Sound->Stop();
    KeepRunSave();
    HeldKeys = TappedKeys = 0;
    Play.SetPlayerKeys(0);
    Play.Start(setup.Rom, setup.Save, setup.Addresses, target);
    Cmd_Pause->setChecked(false);
    IsPaused = false;
    ShowPhase();
    Ticker.start();
}

void GameWindow::KeepRunSave() {
    if (Game.IsOn() && !PlayFromEditor::KeepTestSave(S, Game.BatterySave()))
        S.Msg.ShowError(S.Texts(Section, "29", "Der Spielstand des Tests konnte nicht gespeichert werden:") +
                            " " + TestSavePath(S.Rom.FileName),
                        this);
}

void GameWindow::Rebase() {
    FramesAtBase = FramesRun;
    Clock.restart();
}

void GameWindow::SetPaused(bool paused) {
    IsPaused = paused;
    if (paused && Sound)
        Sound->Stop();
    Rebase();
}

void GameWindow::SetFast(bool fast) {
    if (Fast == fast)
        return;
    Fast = fast;
    Rebase();
}

void GameWindow::Tick() {
    const PlayPhase before = Play.Phase();
    if (before == PlayPhase::Booting || before == PlayPhase::Entering) {
        // As fast as the machine allows, in slices, without showing the title screens.
        QElapsedTimer slice;
        slice.start();
        while ((Play.Phase() == PlayPhase::Booting || Play.Phase() == PlayPhase::Entering) &&
               slice.nsecsElapsed() < SliceNanoseconds)
            Play.Step();
        if (Play.Phase() == PlayPhase::Running) {
            FramesRun = 0;
            Rebase();
            Game.SetSoundEnabled(Sound->Available());
            Screen->SetPicture(Game.Screen());
        }
        ShowPhase();
        if (Play.Phase() == PlayPhase::Failed) {
            Ticker.stop();
            S.Msg.ShowError(PlayFailureText(Play.Failure(), Play.Target(), S.Texts), this);
        }
        return;
    }
    if (before != PlayPhase::Running) {
        Ticker.stop();
        return;
    }
    if (IsPaused)
        return;
    const double speed = Fast ? FastForwardSpeed : 1.0;
    const auto due =
        FramesAtBase + static_cast<int64_t>(std::floor(static_cast<double>(Clock.nsecsElapsed()) / 1e9 *
                                                       GameEngine::FramesPerSecond * speed));
    if (due - FramesRun > MostFramesBehind * static_cast<int64_t>(speed))
        Rebase();
    bool ran = false;
    while (FramesRun < due) {
        Play.SetPlayerKeys(HeldKeys | TappedKeys);
        Play.Step();
        TappedKeys = 0;
        ++FramesRun;
        ran = true;
    }
    if (ran) {
        Screen->SetPicture(Game.Screen());
        const QByteArray samples = Game.TakeSound();
        // Sped up, the sound would only stutter.
        if (!Fast)
            Sound->Play(samples);
        // The line follows the player.
        if (Play.Place() != ShownPlace)
            ShowPhase();
    }
}

void GameWindow::ShowPhase() {
    const PlayPhase phase = Play.Phase();
    QString text;
    switch (phase) {
    case PlayPhase::Off:
        break;
    case PlayPhase::Booting:
    case PlayPhase::Entering:
        text =
            S.Texts(Section, "25", "Das Spiel startet und betritt die Map %1 ...").arg(Play.Target().Text());
        break;
    case PlayPhase::Running:
        ShownPlace = Play.Place();
        text = S.Texts(Section, "26", "Im Spiel: %1. Tab hält den schnellen Vorlauf.").arg(ShownPlace.Text());
        break;
    case PlayPhase::Failed:
        text = PlayFailureText(Play.Failure(), Play.Target(), S.Texts);
        break;
    }
    StatusLine->setText(text);
    for (QPushButton* b : {Cmd_NochmalHier, Cmd_Bildschirmfoto, Cmd_Pause})
        b->setEnabled(phase == PlayPhase::Running);
}

void GameWindow::TakeScreenshot() {
    const QImage shot = Game.Screen();
    const QString path = S.Ask.SaveFileName(QFileInfo(S.Rom.FileName).completeBaseName() + ".png",
                                            S.Texts(Section, "27", "PNG-Bild (*.png)|*.png"), this);
    if (path.isEmpty())
        return;
    if (!shot.save(path, "PNG"))
        S.Msg.ShowError(S.Texts(Section, "28", "Das Bild konnte nicht gespeichert werden:") + " " + path,
                        this);
}

bool GameWindow::event(QEvent* e) {
    // Tab is the fast forward here, not the move to the next button.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (!key->isAutoRepeat())
                SetFast(e->type() == QEvent::KeyPress);
            return true;
        }
    }
    return QWidget::event(e);
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    const std::optional<GameKey> button = Keys.ButtonOf(e->key());
    if (!button) {
        QWidget::keyPressEvent(e);
        return;
    }
    HeldKeys |= KeyBit(*button);
    TappedKeys |= KeyBit(*button);
}

void GameWindow::keyReleaseEvent(QKeyEvent* e) {
    const std::optional<GameKey> button = Keys.ButtonOf(e->key());
    if (!button) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    if (!e->isAutoRepeat())
        HeldKeys &= ~KeyBit(*button);
}

void GameWindow::focusOutEvent(QFocusEvent* e) {
    // Keys released elsewhere never reach this window: nothing stays held.
    HeldKeys = TappedKeys = 0;
    SetFast(false);
    QWidget::focusOutEvent(e);
}

void GameWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) {
        HeldKeys = TappedKeys = 0;
        SetFast(false);
    }
    QWidget::changeEvent(e);
}

void GameWindow::closeEvent(QCloseEvent* e) {
    Ticker.stop();
    if (Sound)
        Sound->Stop();
    KeepRunSave();
    Game.PowerOff();
    QWidget::closeEvent(e);
}
