#pragma once

#include "repoint/OffsetChooser.h"

#include <QStringList>
#include <deque>
#include <vector>

// Answers the repoint dialog from a queue (-1, a cancel, when it is empty)
// and records what the dialog would have been opened with.
class ScriptedOffsetChooser : public OffsetChooser {
public:
    RomOffset ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) override {
        Requests.push_back(byteCount);
        Captions << caption;
        Owners.push_back(owner);
        if (Answers.empty())
            return -1;
        const RomOffset answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<RomOffset> Answers;
    std::vector<int32_t> Requests; // byte counts, one per request
    QStringList Captions;
    std::vector<QObject*> Owners;
};
