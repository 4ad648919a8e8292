#pragma once

#include "play/GameEngine.h"
#include "play/PlayKeys.h"
#include "play/PlayProcedure.h"
#include "play/PlaySetup.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <optional>

class GameScreenView;
class GameSound;
class QLabel;
class QPushButton;
class Session;
class ShellWindow;

// "Im Spiel testen": the game runs the saved ROM with the player on the open
// map. The procedure runs in slices on the event loop, so the editor stays
// usable; once the map is entered the game runs at its own speed (faster
// while Tab is held). Closing the window stops the game.
class GameWindow : public QWidget {
    Q_OBJECT
public:
    explicit GameWindow(Session& session, QWidget* parent = nullptr);
    ~GameWindow() override;

    // Wires "Im Spiel testen" (menu, toolbar) and "Hier im Spiel testen" on the map view.
    static void Install(ShellWindow& window);

    // The whole procedure for the open map: save prompt, files, power on,
    // into the map at cell (the default cell when none). False when it did
    // not start (cancelled, or the reason was shown).
    bool Start(std::optional<QPoint> cell);
    // "Nochmal hier": save prompt, the saved ROM into the running game, step 4.
    bool EnterAgain();

    const PlayProcedure& Procedure() const { return Play; }
    const GameEngine& Engine() const { return Game; }
    bool Paused() const { return IsPaused; }
    bool FastForward() const { return Fast; }
    static constexpr int FastForwardSpeed = 4;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Tick();
    // Steps 1 and 2; nullopt when cancelled or refused (the reason was shown).
    std::optional<PlaySetup> SaveAndPrepare(QWidget* owner);
    void Run(const PlaySetup& setup, const PlayPlace& target);
    void Restart();
    // Before the game is switched off: its save into the test's own file, when the setting says so.
    void KeepRunSave();
    void SetPaused(bool paused);
    void SetFast(bool fast);
    void Rebase();
    void TakeScreenshot();
    void ShowPhase();

    Session& S;
    GameEngine Game;
    PlayProcedure Play{Game};
    PlayKeys Keys;
    uint32_t HeldKeys = 0;
    // Pressed since the last frame: a tap shorter than a frame still counts once.
    uint32_t TappedKeys = 0;
    std::optional<QPoint> ChosenCell; // of the last start; used by reset and "Nochmal hier"
    QString ChosenMap;
    QTimer Ticker;
    QElapsedTimer Clock; // since the last change of speed
    int64_t FramesAtBase = 0;
    int64_t FramesRun = 0;
    bool IsPaused = false;
    bool Fast = false;
    PlayPlace ShownPlace; // what the status line says while the game runs

    GameScreenView* Screen = nullptr;
    QLabel* StatusLine = nullptr;
    QPushButton* Cmd_Pause = nullptr;
    QPushButton* Cmd_Neustart = nullptr;
    QPushButton* Cmd_Bildschirmfoto = nullptr;
    QPushButton* Cmd_NochmalHier = nullptr;
    GameSound* Sound = nullptr;
};
