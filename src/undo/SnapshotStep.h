#pragma once

#include "undo/EditStep.h"

#include <functional>
#include <memory>
#include <utility>

// A step that keeps a small part of the open map whole, before and after
// the edit (a header, an event table, a wild category), with the function
// that puts a state of it back and refreshes what shows it. Steps of the
// same merge key that follow each other become one, so that typing into a
// field is one step per field and not one per key.
template <class T> class SnapshotStep : public EditStep {
public:
    using Apply = std::function<void(Session&, const T&)>;

    SnapshotStep(Session& session, EditArea area, const QString& text, T before, T after, Apply apply,
                 int mergeKey)
        : EditStep(session, area, text), Before(std::move(before)), After(std::move(after)),
          ApplyState(std::move(apply)), MergeKey(mergeKey) {}

    int id() const override { return MergeKey; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const SnapshotStep<T>*>(other);
        if (!next || next->Area() != Area())
            return false;
        After = next->After;
        return true;
    }

protected:
    void Restore(bool after) override { ApplyState(S, after ? After : Before); }

private:
    T Before;
    T After;
    Apply ApplyState;
    int MergeKey;
};
