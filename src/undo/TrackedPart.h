#pragma once

#include "undo/EditArea.h"
#include "undo/SnapshotStep.h"

#include <functional>
#include <memory>

class EditStep;
class Session;

// A part of the open map that the history keeps as a whole value (the
// events, the header, the wild data): the history holds its last known
// state, and an edit that announces itself becomes a step from that state
// to the one now.
class TrackedPart {
public:
    virtual ~TrackedPart() = default;
    // The last known state becomes the one now.
    virtual void Resync(Session& session) = 0;
    // A step from the last known state to the one now (nullptr when nothing
    // changed); the state now becomes the last known one.
    virtual std::unique_ptr<EditStep> StepToNow(Session& session, EditArea area, const QString& text,
                                                int mergeKey) = 0;

    // Set when the history's reach ended (a new map, a write to the ROM):
    // until the part is resynchronised, its last known state is not to be
    // trusted as the "before" of an edit.
    bool Stale = true;
};

template <class T> class TrackedPartOf : public TrackedPart {
public:
    using Capture = std::function<T(Session&)>;
    using Apply = std::function<void(Session&, const T&)>;

    TrackedPartOf(Capture capture, Apply apply)
        : CaptureState(std::move(capture)), ApplyState(std::move(apply)) {}

    void Resync(Session& s) override {
        Last = CaptureState(s);
        Stale = false;
    }

    std::unique_ptr<EditStep> StepToNow(Session& s, EditArea area, const QString& text,
                                        int mergeKey) override {
        T now = CaptureState(s);
        if (now == Last)
            return nullptr;
        auto step = std::make_unique<SnapshotStep<T>>(
            s, area, text, Last, now,
            [this](Session& session, const T& state) {
                ApplyState(session, state);
                Last = state;
            },
            mergeKey);
        Last = std::move(now);
        return step;
    }

private:
    Capture CaptureState;
    Apply ApplyState;
    T Last{};
};
