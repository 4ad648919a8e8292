#pragma once

#include <QString>
#include <QStringList>

class Session;

// The names the script viewer gives items, species and maps. The plain one
// knows none and gives numbers, so the decoder works on bare bytes too; the
// session's reads them from the name lists and map headers of the open ROM.
class ScriptNames {
public:
    virtual ~ScriptNames() = default;
    // An empty text where the name is not known.
    virtual QString Item(int /*number*/) const { return {}; }
    virtual QString Species(int /*number*/) const { return {}; }
    virtual QString Map(int /*bank*/, int /*map*/) const { return {}; }
};

class SessionScriptNames : public ScriptNames {
public:
    explicit SessionScriptNames(Session& session);
    QString Item(int number) const override;
    QString Species(int number) const override;
    QString Map(int bank, int map) const override;

private:
    Session& S;
};
