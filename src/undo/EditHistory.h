#pragma once

#include "undo/EditArea.h"

#include <QObject>
#include <QUndoStack>
#include <array>
#include <memory>

class CellStep;
class EditStep;
class Session;

// The undo history of the open map. Edits of the map in memory record a
// step each; undo and redo put the state back and keep every change flag
// true to whether its part now differs from the ROM. Whatever writes to the
// ROM at once (a move through the repoint service) ends the history's reach:
// the steps before it are dropped. Opening a map starts a new history.
class EditHistory : public QObject {
    Q_OBJECT
public:
    explicit EditHistory(Session& session);
    ~EditHistory() override;

    QUndoStack& Stack() { return Steps; }

    // Adds a step whose edit has just been made.
    void Record(std::unique_ptr<EditStep> step);

    // A paint stroke (the mouse held down and moved) is one step: cell
    // changes between these two calls gather in one step named text.
    void BeginStroke(const QString& text);
    void EndStroke();
    // The step the cells of the running stroke gather in, or nullptr.
    CellStep* OpenStroke() const { return Stroke.get(); }

    // A new map was opened: nothing of the old one can be undone.
    void Clear();
    // The ROM was written at once: the steps so far can no longer be undone.
    void Barrier();
    // Whether steps were dropped by a barrier since the map was opened.
    bool PastBarrier() const { return BarrierHit; }

    // After the save prompts: every area whose flag is now clear matches the
    // ROM at the present point of the history.
    void NoteSaved();

    // While a step puts a state back, the edits it makes record nothing.
    bool IsRestoring() const { return Restoring; }
    class RestoringScope {
    public:
        explicit RestoringScope(EditHistory& history) : H(history), Was(history.Restoring) {
            H.Restoring = true;
        }
        ~RestoringScope() { H.Restoring = Was; }
        RestoringScope(const RestoringScope&) = delete;
        RestoringScope& operator=(const RestoringScope&) = delete;

    private:
        EditHistory& H;
        bool Was;
    };

signals:
    // The steps, the point in them or the barrier changed (menus follow).
    void HistoryChanged();

private:
    void UpdateFlags();
    bool StepsOfAreaBetween(EditArea area, int from, int to) const;

    Session& S;
    QUndoStack Steps;
    std::unique_ptr<CellStep> Stroke;
    // The index of the stack at which each area matched the ROM; -1: at no
    // index any more (its steps were dropped while it differed).
    std::array<int, FlaggedAreaCount> CleanIndex{};
    bool BarrierHit = false;
    bool Restoring = false;
};
