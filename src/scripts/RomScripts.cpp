#include "scripts/RomScripts.h"

#include "app/Session.h"

namespace {
constexpr int CallStdCommand = 0x09;
// The words after the handler's start that may hold its literal pool.
constexpr int PoolWords = 32;
} // namespace

std::optional<RomOffset> FindStdScriptTable(const ScriptImage& image, RomOffset commandTable, int stdCount) {
    if (commandTable <= 0 || stdCount <= 0 || !image.Contains(int64_t(commandTable) + 4 * CallStdCommand, 4))
        return std::nullopt;
    // A THUMB routine: its address has bit 0 set.
    const uint32_t handler = image.Word(int64_t(commandTable) + 4 * CallStdCommand);
    const std::optional<RomOffset> code = image.OffsetOf(handler & ~1u);
    if (!code || (handler & 1u) == 0)
        return std::nullopt;
    // The pool lies behind the code, 4-byte aligned; the two words may come
    // in either order.
    const int64_t pool = (int64_t(*code) + 3) / 4 * 4;
    for (int i = 0; i < PoolWords && image.Contains(pool + 4 * i, 4); ++i) {
        const uint32_t start = image.Word(pool + 4 * i);
        const std::optional<RomOffset> table = image.OffsetOf(start);
        if (!table || !image.Contains(*table, 4 * stdCount))
            continue;
        bool endInPool = false;
        for (int j = 0; j < PoolWords && image.Contains(pool + 4 * j, 4) && !endInPool; ++j)
            endInPool = image.Word(pool + 4 * j) == start + 4u * uint32_t(stdCount);
        bool scripts = endInPool;
        for (int n = 0; n < stdCount && scripts; ++n)
            scripts = image.OffsetOf(image.Word(int64_t(*table) + 4 * n)).has_value();
        if (scripts)
            return table;
    }
    return std::nullopt;
}

RomScripts::RomScripts(Session& s) : Chars(s.Chars), Names(s) {
    if (s.Rom.IsOpen && s.Rom.FileSize > 0)
        Bytes = s.Rom.ReadBytes(0, s.Rom.FileSize, true, true);
    View = ScriptImage(Bytes);
    TablesLoaded = LoadScriptTables(Tables, s.Profile, s.ProgramDir);
    // The command table's pointer is read from the image, so that a damaged
    // one shows no error box: there is simply no std table then.
    const RomOffset place = TablesLoaded ? s.Profile.PointerPlaceOf("JumptableScriptHandler") : 0;
    if (place > 0 && View.Contains(place, 4))
        if (const std::optional<RomOffset> table = View.OffsetOf(View.Word(place)))
            StdTable = FindStdScriptTable(View, *table, int(Tables.StdNames.size()));
}

ScriptListing RomScripts::Decode(const std::vector<uint32_t>& pointers, bool follow) const {
    return ScriptDecoder::DecodeScripts(View, Context(), pointers, follow);
}
