#pragma once

#include <QByteArray>
#include <array>

// The events of a map stored outside the ROM: the people, warp, script
// trigger and signpost records exactly as the ROM holds them, one table after
// the other in that order, followed by the four counts as bytes.
struct EventFileData {
    static constexpr std::array<int, 4> RecordSizes = {24, 8, 16, 12};
    static constexpr int CountBytes = 4;
    static constexpr int MaxCount = 255;       // a count is one byte
    static constexpr int GamePeopleLimit = 64; // object templates the game keeps per map

    std::array<QByteArray, 4> Tables; // record bytes per kind

    int Count(int kind) const { return int(Tables[size_t(kind)].size()) / RecordSizes[size_t(kind)]; }
    std::array<int, 4> Counts() const { return {Count(0), Count(1), Count(2), Count(3)}; }
    // 4 + 24 p + 8 w + 16 s + 12 g.
    static int FileSize(const std::array<int, 4>& counts);

    bool operator==(const EventFileData&) const = default;
};

namespace EventFile {
// False when the file is shorter than its counts or its length is not the
// one the counts announce; data is then left empty.
bool Parse(const QByteArray& bytes, EventFileData& data);
// Every table must hold whole records and at most MaxCount of them.
QByteArray ToBytes(const EventFileData& data);
} // namespace EventFile
