/*
 * Lets tests run code that asks for a file name or text: each call notes what it was asked with,
 * then takes the front of its own queue. Opening and saving share LastPreset and LastFilter, so
 * these hold the later call's values.
 */
#pragma once

#include "rom/Prompts.h"

#include <QStringList>
#include <deque>

// Answers file dialogs and input boxes from queues; an empty queue cancels.
class ScriptedPrompts : public Prompts {
public:
    QString OpenFileName(const QString& preset, const QString& filter, QObject* = nullptr) override {
        LastPreset = preset;
        LastFilter = filter;
        return Take(OpenNames);
    }
    QString SaveFileName(const QString& preset, const QString& filter, QObject* = nullptr) override {
        LastPreset = preset;
        LastFilter = filter;
        return Take(SaveNames);
    }
    bool InputText(const QString& caption, const QString& prompt, QString& value, QObject* = nullptr) override {
        LastCaption = caption;
        LastPrompt = prompt;
        // Tested before Take so that a queued empty text still counts as entered; with no input
        // left, value stays unchanged.
        if (Inputs.empty())
            return false;
        value = Take(Inputs);
        return true;
    }

    std::deque<QString> OpenNames;
    std::deque<QString> SaveNames;
    std::deque<QString> Inputs;
    QString LastPreset, LastFilter, LastCaption, LastPrompt;

private:
    static QString Take(std::deque<QString>& queue) {
        if (queue.empty())
            return {};
        QString s = queue.front();
        queue.pop_front();
        return s;
    }
};
