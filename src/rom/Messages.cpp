/*
 * Sends each message to stderr with its kind in front, which keeps standard output free for
 * results; the owner argument is unused.
 */
#include "rom/Messages.h"

#include <cstdio>

namespace {
void Print(const char* kind, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", kind, text.toUtf8().constData());
}
} // namespace

void StderrMessages::ShowInfo(const QString& text, QObject*) { Print("Info", text); }
void StderrMessages::ShowError(const QString& text, QObject*) { Print("Error", text); }
bool StderrMessages::AskYesNo(const QString& text, QObject*) {
    Print("Question", text);
    return false;
}
// Answers No rather than Cancel, so the caller goes on without the questioned step.
Messages::Answer StderrMessages::AskYesNoCancel(const QString& text, QObject*) {
    Print("Question", text);
    return Answer::No;
}
