/*
 * Splits "list[2].mapNum" behind the list's name into index and key; another shape, such as
 * "list[2]", keeps Index at -1.
 */
#include "exchange/ListApply.h"

#include <QRegularExpression>

ListField ListField::Of(const QString& field, const QString& list) {
    static const QRegularExpression record(R"(^\[(\d+)\]\.(\w+)$)");
    if (!field.startsWith(list))
        return {};
    const auto m = record.match(field.mid(list.size()));
    if (!m.hasMatch())
        return {};
    return {list, m.captured(1).toInt(), m.captured(2)};
}
