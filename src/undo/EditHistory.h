#pragma once

#include "undo/EditArea.h"
#include "undo/TrackedPart.h"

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

    // A part of the map that the history keeps whole, with how to take its
    // state and how to put one back (and show it). One part per area.
    template <class T>
    void TrackPart(EditArea area, typename TrackedPartOf<T>::Capture capture,
                   typename TrackedPartOf<T>::Apply apply) {
        Parts[size_t(area)] = std::make_unique<TrackedPartOf<T>>(std::move(capture), std::move(apply));
    }
    // A tracked part was edited: a step from its last known state to the
    // one now. Steps of the same merge key that follow each other become
    // one (-1: never). An edit right after the history lost track of the
    // part (a write to the ROM the part does not know of) only resyncs.
    void Edited(EditArea area, const QString& text, int mergeKey = -1);
    // The part's state now is what it is known to be (after it was read,
    // or after a write to the ROM changed it).
    void Resync(EditArea area);
    void ResyncAll();

    // A new map is being opened: nothing of the old one can be undone; once
    // the map is read ResyncAll takes its parts.
    void Clear();
    // The ROM was written at once: the steps so far can no longer be undone.
    void Barrier();
    // Whether steps were dropped by a barrier since the map was opened.
    bool PastBarrier() const { return BarrierHit; }

    // After the save prompts: every area whose flag is now clear matches the
    // ROM at the present point of the history.
    void NoteSaved();
    // Where each area last matched the ROM: taken before a save and put back
    // when the save did not reach the file, so its edits stay marked.
    using SavedMarks = std::array<int, FlaggedAreaCount>;
    SavedMarks Marks() const { return CleanIndex; }
    void RestoreMarks(const SavedMarks& marks) { CleanIndex = marks; }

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
    std::array<std::unique_ptr<TrackedPart>, FlaggedAreaCount> Parts;
    // The index of the stack at which each area matched the ROM; -1: at no
    // index any more (its steps were dropped while it differed).
    std::array<int, FlaggedAreaCount> CleanIndex{};
    bool BarrierHit = false;
    bool Restoring = false;
};
