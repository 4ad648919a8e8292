#pragma once

#include "repoint/OffsetChooser.h"

class Session;

// Answers every request with the automatic free-space search, whatever the
// "AutomatischeSuche" setting says: for the command line, which has nobody
// to ask and must not change the user's settings.
class AutomaticOffsetChooser : public OffsetChooser {
public:
    explicit AutomaticOffsetChooser(Session& session) : S(session) {}
    RomOffset ChooseOffset(int32_t byteCount, const QString& caption, QObject* owner) override;

private:
    Session& S;
};
