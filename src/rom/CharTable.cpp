#include "rom/CharTable.h"

#include "rom/Conversions.h"
#include "rom/FileLookup.h"
#include "rom/IniFile.h"
#include "rom/ProfileReader.h"

#include <QFileInfo>

void CharTable::Clear() {
    for (QString& text : Texts)
        text.clear();
}

void CharTable::Load(const IniFile& tableFile) {
    for (int i = 0; i < 256; ++i)
        Texts[i] = tableFile.ReadString("Table", Hex(i, 2));
}

QString CharTable::Decode(const QByteArray& bytes) const {
    return Decode(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
}

QString CharTable::Decode(const uint8_t* bytes, int count) const {
    QString text;
    for (int i = 0; i < count && bytes[i] != Terminator; ++i)
        text += Texts[bytes[i]];
    return text;
}

CharTable::EncodeResult CharTable::Encode(const QString& text, int limit) const {
    EncodeResult result;
    for (const QChar c : text) {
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

bool LoadCharTable(CharTable& table, ProfileReader& profile, const QString& programDir) {
    table.Clear();
    const QString name = profile.ReadProfileString("Table", ProfileSectionKind::Language);
    const QString path = FindFileIgnoringCase(programDir, name);
    if (name.isEmpty() || !QFileInfo(path).isFile())
        return false;
    const IniFile file(path);
    table.Load(file);
    return true;
}
