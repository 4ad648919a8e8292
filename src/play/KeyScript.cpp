#include "play/KeyScript.h"

#include "play/GameEngine.h"

#include <QRegularExpression>
#include <QStringList>
#include <map>

namespace {
std::optional<uint32_t> KeyOfName(const QString& name) {
    static const std::map<QString, GameKey> names = {
        {"a", GameKey::A},         {"b", GameKey::B},         {"select", GameKey::Select},
        {"start", GameKey::Start}, {"right", GameKey::Right}, {"left", GameKey::Left},
        {"up", GameKey::Up},       {"down", GameKey::Down},   {"r", GameKey::R},
        {"l", GameKey::L},
    };
    const auto found = names.find(name.toLower());
    if (found == names.end())
        return std::nullopt;
    return KeyBit(found->second);
}
} // namespace

std::optional<std::vector<TimedKeys>> ParseKeyScript(const QString& text, QString& error) {
    std::vector<TimedKeys> script;
    const QStringList lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].section('#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QRegularExpression("\\s+"));
        bool ok = false;
        const int frame = parts[0].toInt(&ok);
        const auto fail = [&](const QString& why) {
            error = QString("line %1: %2").arg(n + 1).arg(why);
            return std::nullopt;
        };
        if (!ok || frame < 0 || parts.size() != 2)
            return fail("expected FRAME KEYS");
        if (!script.empty() && frame <= script.back().Frame)
            return fail("frames must increase");
        TimedKeys entry{frame, 0};
        if (parts[1].compare("none", Qt::CaseInsensitive) != 0) {
            for (const QString& name : parts[1].split('+')) {
                const std::optional<uint32_t> key = KeyOfName(name);
                if (!key)
                    return fail("unknown key " + name);
                entry.Keys |= *key;
            }
        }
        script.push_back(entry);
    }
    return script;
}

uint32_t KeysAt(const std::vector<TimedKeys>& script, int frame) {
    uint32_t keys = 0;
    for (const TimedKeys& t : script) {
        if (t.Frame > frame)
            break;
        keys = t.Keys;
    }
    return keys;
}
