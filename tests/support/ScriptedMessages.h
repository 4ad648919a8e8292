/*
 * Takes the place of message boxes in tests: each call adds its kind and text to one log, in call
 * order, and both kinds of question draw from one shared answer queue. A test queues its answers
 * in the order the questions will come, runs the code, then reads the log.
 */
#pragma once

#include "rom/Messages.h"

#include <QStringList>
#include <deque>

// Records every message the core shows and answers questions from a queue
// (Yes when the queue is empty).
class ScriptedMessages : public Messages {
public:
    struct Entry {
        QString Kind; // "info", "error", "yesno", "yesnocancel"
        QString Text;
    };

    void ShowInfo(const QString& text, QObject* = nullptr) override { Log.push_back({"info", text}); }
    void ShowError(const QString& text, QObject* = nullptr) override { Log.push_back({"error", text}); }
    bool AskYesNo(const QString& text, QObject* = nullptr) override {
        Log.push_back({"yesno", text});
        // Only Yes gives true; any other queued answer is used up and gives false.
        return Next() == Answer::Yes;
    }
    Answer AskYesNoCancel(const QString& text, QObject* = nullptr) override {
        Log.push_back({"yesnocancel", text});
        return Next();
    }

    void Queue(Answer answer) { Answers.push_back(answer); }
    QStringList Texts() const {
        QStringList texts;
        for (const auto& e : Log)
            texts << e.Text;
        return texts;
    }
    QStringList Errors() const {
        QStringList texts;
        for (const auto& e : Log)
            if (e.Kind == "error")
                texts << e.Text;
        return texts;
    }
    // Empties the log alone: answers still queued stay for the next questions.
    void Clear() { Log.clear(); }

    std::vector<Entry> Log;

private:
    Answer Next() {
        if (Answers.empty())
            return Answer::Yes;
        const Answer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::deque<Answer> Answers;
};
