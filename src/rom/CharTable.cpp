#include "rom/CharTable.h"

#include "rom/Conversions.h"
#include "rom/FileLookup.h"
#include "rom/IniFile.h"
#include "rom/ProfileReader.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

void CharTable::Clear() {
    for (QString& text : Texts)
        text.clear();
    for (QString& text : Placeholders)
        text.clear();
}

QString CharTable::PlaceholderText(int id) const {
    const QString& text = Placeholders[static_cast<uint8_t>(id)];
    return text.isEmpty() ? "[FD " + Hex(static_cast<uint8_t>(id), 2) + "]" : text;
}

int CharTable::ControlCodeArguments(int code) {
    // The argument bytes the text printer of all three families reads after
    // each code; later codes take none.
    static constexpr int Arguments[] = {0, 1, 1, 1, 3, 1, 1, 0, 1, 0, 0, 2, 1,
                                        1, 1, 0, 2, 1, 1, 1, 1, 0, 0, 0, 0};
    return code >= 0 && code < int(std::size(Arguments)) ? Arguments[code] : 0;
}

void CharTable::Load(const IniFile& tableFile) {
    for (int i = 0; i < 256; ++i)
        Texts[i] = tableFile.ReadString("Table", Hex(i, 2));
}

QString CharTable::Decode(const QByteArray& bytes) const {
    return Decode(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

QString CharTable::Decode(const uint8_t* bytes, int count) const {
    // Most bytes stand for one letter; the names read at loading are
    // hundreds, each grown letter by letter otherwise.
    QString text;
    text.reserve(std::max(count, 0));
    for (int i = 0; i < count && bytes[i] != Terminator; ++i) {
        if (bytes[i] == ControlCode) {
            // The code byte, then its arguments, whatever their values: the
            // printer reads them before it looks for the end byte again.
            if (i + 1 < count)
                i += 1 + ControlCodeArguments(bytes[i + 1]);
            continue;
        }
        if (bytes[i] == Placeholder) {
            if (i + 1 < count)
                text += PlaceholderText(bytes[++i]);
            continue;
        }
        text += Texts[bytes[i]];
    }
    return text;
}

CharTable::EncodeResult CharTable::Encode(const QString& text, int limit) const {
    EncodeResult result;
    for (const QChar c : text) {
        // Pending holds at least one character when compared, so empty table entries never match.
        // The shortest match is taken: with entries "A" and "AB", the text "AB" gives the byte for
        // "A" and starts again at "B". A character that begins no entry stays in Pending, and what
        // follows is added behind it.
        result.Pending += c;
        for (int i = 0; i < 256; ++i) {
            if (Texts[i] != result.Pending)
                continue;
            result.Bytes.append(static_cast<char>(i));
            result.Encoded += Texts[i];
            result.Pending.clear();
            break;
        }
        if (limit >= 0 && result.Bytes.size() == limit + 1)
            break;
    }
    result.Count = static_cast<int>(result.Bytes.size());
    return result;
}

namespace {
// A table as read for one version and language of one profile, and from
// one table file (their shared parses, see IniFileCache).
struct KeptTable {
    IniFileCache::Contents Profile;
    IniFileCache::Contents File;
    CharTable Table;
};

void ReadTable(CharTable& table, ProfileReader& profile, const IniFile* file) {
    table.Clear();
    for (int id = 0; id < 256; ++id)
        table.SetPlaceholder(
            id, profile.ReadProfileString("Platzhalter" + Hex(id, 2), ProfileSectionKind::Version));
    if (file)
        table.Load(*file);
}
} // namespace

bool LoadCharTable(CharTable& table, ProfileReader& profile, const QString& programDir) {
    const QString name = profile.ReadProfileString("Table", ProfileSectionKind::Language);
    const QString path = name.isEmpty() ? QString() : FindFileIgnoringCase(programDir, name);
    const bool found = !name.isEmpty() && QFileInfo(path).isFile();
    IniFile file;
    if (found)
        file.Open(path);
    // The table read last for this version, language and file is taken while
    // neither the profile nor the file has changed.
    const IniFileCache::Contents profileParse = profile.Ini().SharedParse();
    const IniFileCache::Contents fileParse = file.SharedParse();
    if (!profileParse.Parsed || (found && !fileParse.Parsed)) {
        ReadTable(table, profile, found ? &file : nullptr);
        return found;
    }
    static std::mutex lock;
    static std::map<QStringList, KeptTable> tables;
    const std::lock_guard<std::mutex> guard(lock);
    KeptTable& kept = tables[{profile.VersionSection(), profile.LanguageSection(), path}];
    if (kept.Profile.Parsed != profileParse.Parsed || kept.File.Parsed != fileParse.Parsed) {
        kept.Profile = profileParse;
        kept.File = fileParse;
        ReadTable(kept.Table, profile, found ? &file : nullptr);
    }
    table = kept.Table;
    return found;
}
