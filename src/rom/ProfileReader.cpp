#include "rom/ProfileReader.h"

#include "rom/Conversions.h"
#include "rom/IniFile.h"
#include "rom/Messages.h"
#include "rom/PatternSearch.h"
#include "rom/TRom.h"
#include "rom/UiText.h"

namespace {
const QString SettingsSection = "Einstellungen";

// "key|entry" of the qualified kind, split; false without a bar.
bool SplitQualified(const QString& text, QString& key, QString& entry) {
    // Splits at the first bar: "count|pos2Names" gives the key "count" and the entry "pos2Names".
    const int bar = static_cast<int>(text.indexOf('|'));
    if (bar < 0)
        return false;
    key = text.left(bar);
    entry = text.mid(bar + 1);
    return true;
}

// True for "Pos1Names", in any case of letters, but not for "Position", whose fourth character is
// no digit.
bool HasPositionPrefix(const QString& name) {
    return name.size() >= 4 && name[3].isDigit() && name.left(3).toLower() == "pos";
}
} // namespace

ProfileReader::ProfileReader(IniFile& profile, TRom& rom, PatternSearch& search, Messages& messages,
                             const UiText& texts)
    : Profile(profile), Rom(rom), Search(search), Msg(messages), Texts(texts) {}

QString ProfileReader::VersionSection() const { return "Version:" + Rom.GameCode; }
QString ProfileReader::LanguageSection() const { return "Sprache:" + Rom.LanguageCode; }

QString ProfileReader::ReadProfileString(const QString& key, ProfileSectionKind kind, const QString& fallback) {
    switch (kind) {
    case ProfileSectionKind::Settings:
        return SettingsFor(key).ReadString(SettingsSection, key, fallback);
    case ProfileSectionKind::Language:
        return Profile.ReadString(LanguageSection(), key, fallback);
    case ProfileSectionKind::Version:
        return Profile.ReadString(VersionSection(), key, fallback);
    case ProfileSectionKind::PointerPlace:
        return Hex6(PointerPlaceOf(key));
    case ProfileSectionKind::TableOffset:
        return Hex6(TableOffsetOf(key));
    case ProfileSectionKind::Qualified: {
        QString name, entry;
        if (!SplitQualified(key, name, entry))
            return fallback;
        const QString section = ResolveSection(entry);
        return section.isEmpty() ? fallback : Profile.ReadString(section, name, fallback);
    }
    case ProfileSectionKind::General:
        return Profile.ReadString("Allgemein", key, fallback);
    }
    return fallback;
}

int ProfileReader::ReadProfileInt(const QString& key, ProfileSectionKind kind, int fallback) {
    switch (kind) {
    case ProfileSectionKind::Settings:
        return SettingsFor(key).ReadInteger(SettingsSection, key, fallback);
    case ProfileSectionKind::Language:
        return Profile.ReadInteger(LanguageSection(), key, fallback);
    case ProfileSectionKind::Version:
        return Profile.ReadInteger(VersionSection(), key, fallback);
    case ProfileSectionKind::PointerPlace:
        return PointerPlaceOf(key);
    case ProfileSectionKind::TableOffset:
        return TableOffsetOf(key);
    case ProfileSectionKind::Qualified: {
        QString name, entry;
        if (!SplitQualified(key, name, entry))
            return fallback;
        const QString section = ResolveSection(entry);
        return section.isEmpty() ? fallback : Profile.ReadInteger(section, name, fallback);
    }
    case ProfileSectionKind::General:
        return fallback;
    }
    return fallback;
}

bool ProfileReader::ReadProfileBool(const QString& key, ProfileSectionKind kind, bool fallback) {
    switch (kind) {
    case ProfileSectionKind::Settings:
        return SettingsFor(key).ReadBool(SettingsSection, key, fallback);
    case ProfileSectionKind::Language:
        return Profile.ReadBool(LanguageSection(), key, fallback);
    case ProfileSectionKind::Version:
        return Profile.ReadBool(VersionSection(), key, fallback);
    case ProfileSectionKind::Qualified: {
        QString name, entry;
        if (!SplitQualified(key, name, entry))
            return fallback;
        const QString section = ResolveSection(entry);
        return section.isEmpty() ? fallback : Profile.ReadBool(section, name, fallback);
    }
    default:
        return fallback;
    }
}

// Only settings are read as floating point; other kinds return the fallback.
double ProfileReader::ReadProfileFloat(const QString& key, ProfileSectionKind kind, double fallback) {
    return kind == ProfileSectionKind::Settings ? SettingsFor(key).ReadFloat(SettingsSection, key, fallback)
                                                : fallback;
}

// Goes to the user's file when one is set, and SettingsFor looks there first, so the new value is
// what the next read returns. The file is saved with each call.
void ProfileReader::WriteSetting(const QString& key, const QString& value) {
    Written().WriteString(SettingsSection, key, value);
}
void ProfileReader::WriteSetting(const QString& key, int value) {
    Written().WriteInteger(SettingsSection, key, value);
}
void ProfileReader::WriteSetting(const QString& key, bool value) {
    Written().WriteBool(SettingsSection, key, value);
}
void ProfileReader::WriteSetting(const QString& key, double value) {
    Written().WriteFloat(SettingsSection, key, value);
}
// Removes the key from the written file only. With a user's file in use, a default in the profile
// shows through again, and SettingExists can still be true.
void ProfileReader::DeleteSetting(const QString& key) {
    Written().DeleteKey(SettingsSection, key);
}

bool ProfileReader::SettingExists(const QString& key) const {
    return (UserSettings && UserSettings->KeyExists(SettingsSection, key)) ||
           Profile.KeyExists(SettingsSection, key);
}

// The file is not owned and must stay alive while it is in use. A null pointer sends reads and
// writes back to the profile.
void ProfileReader::UseSettingsFile(IniFile* file) {
    UserSettings = file;
}

// Chosen anew for each key, so a user's file that holds a single changed setting still gets the
// others from the profile.
const IniFile& ProfileReader::SettingsFor(const QString& key) const {
    // The user's own file wins; the shipped profile gives the defaults.
    return UserSettings && UserSettings->KeyExists(SettingsSection, key) ? *UserSettings : Profile;
}

IniFile& ProfileReader::Written() {
    return UserSettings ? *UserSettings : Profile;
}

// Gives the section that applies to the loaded game, or an empty string. For "Pos1Names" it tries
// "Names", then "Names2", "Names3" and so on, until a "spiele" list holds the game's code or a
// section has no such list. The numbering must therefore have no gap: variants behind one are not
// reached.
QString ProfileReader::ResolveSection(const QString& requested) const {
    QString name = requested;
    // Each step either finds the section or moves on to the next numbered
    // variant; a variant without a "spiele" list ends the walk.
    for (;;) {
        if (HasPositionPrefix(name))
            name = name.mid(4);
        // A section that does not exist reads as empty too, which is what ends the search.
        const QString list = Profile.ReadString(name, "spiele");
        if (list.isEmpty())
            return {};
        QString code = Rom.GameCode;
        // With this switch the list must hold game and language code joined, so the same game in
        // another language does not match.
        if (Profile.ReadBool(name, "inkSprache", false))
            code += Rom.LanguageCode;
        // The empty code is ruled out first because contains("") is true for any list and would
        // accept the first section.
        if (!code.isEmpty() && list.contains(code))
            return name;
        if (name.back().isDigit()) {
            // Only the last digit counts up, so Name9 becomes Name10.
            const int last = name.back().digitValue();
            name = name.left(name.size() - 1) + QString::number(last + 1);
        } else {
            name += "2";
        }
    }
}

// Finds the ROM place an entry describes, 0 on failure. On success in finding a section, name is
// replaced by the resolved one, since callers read further keys from it.
RomOffset ProfileReader::LocateEntry(QString& name) {
    const QString requested = name;
    const QString section = ResolveSection(requested);
    if (section.isEmpty()) {
        Msg.ShowError(Texts("IniAusleser", "14", "Es wurde für diese Spielversion keinen ini Eintrag mit name") + " " +
                      requested + " " + Texts("IniAusleser", "15", "in der Tolbrek.ini gefunden."));
        return 0;
    }
    name = section;
    const auto notFound = [&] {
        Msg.ShowError(Texts("IniAusleser", "10", "Die Position") + " " + section + " " +
                      Texts("IniAusleser", "11", "konnte nicht gefunden werden!"));
    };
    // The entry may be looked up in the middle of a caller's own search, so each exit below puts
    // this state back.
    const PatternSearch::State saved = Search.SaveState();
    QString suffix;
    // One section can describe several places: with "Anzahl" set, a request for "Pos2Names" reads
    // "position_2", "nach_2" and so on. The digit comes from requested because the resolved name
    // has lost its prefix.
    if (Profile.ReadInteger(section, "Anzahl", 0) != 0 && requested.left(3).toLower() == "pos" && requested.size() >= 4)
        suffix = "_" + requested.mid(3, 1);
    // A fixed position takes precedence over the patterns; -1 stands for "not given".
    int pos = Profile.ReadInteger(section, "position" + suffix, -1);
    if (pos == -1) {
        enum class Mode { After, Before, At } mode = Mode::After;
        // The first pattern present decides, in the order "nach", "vor", "bei".
        QString pattern = Profile.ReadString(section, "nach" + suffix);
        if (pattern.isEmpty()) {
            pattern = Profile.ReadString(section, "vor" + suffix);
            mode = Mode::Before;
        }
        if (pattern.isEmpty()) {
            pattern = Profile.ReadString(section, "bei" + suffix);
            mode = Mode::At;
        }
        // An entry with neither position nor pattern gives 0 without a message, unlike a pattern
        // that has no match.
        if (pattern.isEmpty()) {
            Search.RestoreState(saved);
            return 0;
        }
        pos = Search.FindPattern(pattern);
        // Counts matches from 1: with "nummer" at 3, FindNext runs twice after the first match.
        // The loop stops early when the matches run out.
        const int nth = Profile.ReadInteger(section, "nummer" + suffix, 1);
        for (int i = 1; i < nth && pos != -1; ++i)
            pos = Search.FindNext();
        if (pos == -1) {
            Search.RestoreState(saved);
            notFound();
            return 0;
        }
        // Two hex digits make one byte, so for the pattern "0A1B2C2D" found at 0x1000, After gives
        // 0x1004, right behind the match. Before gives 0xFFC, the four bytes in front of it, which
        // is the size of a pointer.
        if (mode == Mode::After)
            pos += static_cast<int>(pattern.size() / 2);
        else if (mode == Mode::Before)
            pos -= 4;
    }
    // "minus" counts only when "plus" is missing or 0. The shift applies to fixed positions as
    // well as to found ones.
    int add = Profile.ReadInteger(section, "plus" + suffix, 0);
    if (add == 0)
        add = -Profile.ReadInteger(section, "minus" + suffix, 0);
    pos += add;
    Search.RestoreState(saved);
    // 0 is the failure value for callers, so a sum that lands there is reported as not found.
    if (pos == 0) {
        notFound();
        return 0;
    }
    return pos;
}

// Gives the address at which the pointer itself is stored, not the address it points to.
RomOffset ProfileReader::PointerPlaceOf(const QString& entry) {
    QString section = entry;
    RomOffset place = LocateEntry(section);
    if (place == 0)
        return 0;
    // Here the entry locates the data, so the place wanted is the one in the ROM that points to
    // it.
    if (Profile.ReadString(section, "art").toLower() == "offset")
        place = Search.FindPointerTo(place);
    // Pointers are stored low byte first and end in 08, as PointerPattern builds them, so the
    // fourth byte tells whether one can lie here.
    if (Rom.ReadByte(place + 3) == 8)
        return place;
    Msg.ShowError(Texts("IniAusleser", "12", "Die gefundene Position") + " " + section + " ($" + Hex6(place) + ") " +
                  Texts("IniAusleser", "13", "ist kein Pointer!"));
    return 0;
}

// Gives the start of the data. Without an "art" key the place counts as a pointer and is followed;
// with any other value the place is already the table.
RomOffset ProfileReader::TableOffsetOf(const QString& entry) {
    QString section = entry;
    const RomOffset place = LocateEntry(section);
    if (place == 0)
        return 0;
    if (Profile.ReadString(section, "art", "pointer").toLower() == "pointer")
        return Rom.ReadPointer(place);
    return place;
}
