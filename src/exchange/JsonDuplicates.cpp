#include "exchange/JsonDuplicates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <set>
#include <vector>

namespace {
struct Frame {
    bool Object = false;
    bool ExpectKey = false; // in an object, right after "{" or ","
    QString Name;           // the key this object or array stands under
    std::set<QString> Keys;
};

// Reads the JSON string that starts at text[at] (a quote); at ends behind it.
QString ReadString(const QByteArray& text, qsizetype& at) {
    const qsizetype start = at;
    for (++at; at < text.size() && text[at] != '"'; ++at)
        if (text[at] == '\\')
            ++at;
    ++at;
    const QByteArray inside = text.mid(start + 1, at - start - 2);
    if (!inside.contains('\\'))
        return QString::fromUtf8(inside);
    // The reader decodes the escapes, so "\u006d" and "m" are the same key.
    const QJsonDocument one = QJsonDocument::fromJson("[" + text.mid(start, at - start) + "]");
    return one.isArray() ? one.array().at(0).toString() : QString();
}
} // namespace

QString FirstDuplicateKey(const QByteArray& text) {
    std::vector<Frame> stack;
    QString lastKey;
    for (qsizetype at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            const QString s = ReadString(text, at);
            if (!stack.empty() && stack.back().Object && stack.back().ExpectKey) {
                Frame& f = stack.back();
                f.ExpectKey = false;
                if (!f.Keys.insert(s).second) {
                    QString path;
                    for (const Frame& outer : stack)
                        if (!outer.Name.isEmpty())
                            path += outer.Name + ".";
                    return path + s;
                }
                lastKey = s;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            const bool inObject = !stack.empty() && stack.back().Object;
            stack.push_back({c == '{', c == '{', inObject ? lastKey : QString(), {}});
        } else if (c == '}' || c == ']') {
            if (stack.empty())
                return {};
            stack.pop_back();
        } else if (c == ',' && !stack.empty() && stack.back().Object) {
            stack.back().ExpectKey = true;
        }
        ++at;
    }
    return {};
}
