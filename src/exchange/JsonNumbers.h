#pragma once

#include <QJsonValue>
#include <algorithm>
#include <cmath>
#include <cstdint>

// A JSON number as a whole number that any field check can compare: values
// beyond what a double holds exactly (1e308, 1.1e19, infinity) are held at
// ±2^53 and NaN is 0, so converting never overflows and every such value is
// refused by its field's range check instead. Not a number: otherwise.
inline int64_t JsonWhole(const QJsonValue& v, double otherwise = 0) {
    constexpr double Limit = 9007199254740992.0; // 2^53
    const double d = v.isDouble() ? v.toDouble() : otherwise;
    if (std::isnan(d))
        return 0;
    return int64_t(std::clamp(d, -Limit, Limit));
}
