/*
 * Splits a map's stored events into four record tables and joins them again, working from the end:
 * the last four bytes give the counts that say where each table stops.
 */
#include "exchange/EventFile.h"

int EventFileData::FileSize(const std::array<int, 4>& counts) {
    int size = CountBytes;
    for (size_t k = 0; k < 4; ++k)
        size += counts[k] * RecordSizes[k];
    return size;
}

namespace EventFile {

bool Parse(const QByteArray& bytes, EventFileData& data) {
    data = EventFileData{};
    if (bytes.size() < EventFileData::CountBytes)
        return false;
    const int at = int(bytes.size()) - EventFileData::CountBytes;
    // The cast to unsigned keeps a count above 127, such as 200, from turning negative.
    const std::array<int, 4> counts = {uint8_t(bytes[at]), uint8_t(bytes[at + 1]), uint8_t(bytes[at + 2]),
                                       uint8_t(bytes[at + 3])};
    // Counts 1, 2, 0, 0 need exactly 4 + 24 + 16 = 44 bytes.
    if (EventFileData::FileSize(counts) != bytes.size())
        return false;
    int offset = 0;
    for (size_t k = 0; k < 4; ++k) {
        const int length = counts[k] * EventFileData::RecordSizes[k];
        data.Tables[k] = bytes.mid(offset, length);
        offset += length;
    }
    return true;
}

QByteArray ToBytes(const EventFileData& data) {
    QByteArray bytes;
    for (const QByteArray& table : data.Tables)
        bytes.append(table);
    for (int k = 0; k < 4; ++k)
        bytes.append(char(data.Count(k)));
    return bytes;
}

} // namespace EventFile
