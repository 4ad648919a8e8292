#pragma once

#include "rom/RomTypes.h"

#include <QString>

class IniFile;
class Messages;
class PatternSearch;
class TRom;
class UiText;

enum class ProfileSectionKind {
    Settings = 0,     // "Einstellungen"
    Language = 1,     // "Sprache:" + LanguageCode
    Version = 2,      // "Version:" + GameCode
    PointerPlace = 3, // PointerPlaceOf(key)
    TableOffset = 4,  // TableOffsetOf(key)
    Qualified = 5,    // "key|entry": key in the section ResolveSection(entry) finds
    General = 6,      // "Allgemein"
};

// The one lookup layer over Ini/Tolbrek.ini: plain values by section kind,
// the user's settings, and profile entries turned into ROM offsets.
class ProfileReader {
public:
    ProfileReader(IniFile& profile, TRom& rom, PatternSearch& search, Messages& messages, const UiText& texts);

    IniFile& Ini() { return Profile; }
    const IniFile& Ini() const { return Profile; }

    QString ReadProfileString(const QString& key, ProfileSectionKind kind, const QString& fallback = {});
    int ReadProfileInt(const QString& key, ProfileSectionKind kind, int fallback);
    bool ReadProfileBool(const QString& key, ProfileSectionKind kind, bool fallback);
    double ReadProfileFloat(const QString& key, ProfileSectionKind kind, double fallback);

    void WriteSetting(const QString& key, const QString& value);
    void WriteSetting(const QString& key, const char* value) { WriteSetting(key, QString::fromUtf8(value)); }
    void WriteSetting(const QString& key, int value);
    void WriteSetting(const QString& key, bool value);
    void WriteSetting(const QString& key, double value);
    void DeleteSetting(const QString& key);
    bool SettingExists(const QString& key) const;
    // Settings read from and written to another file than the profile (an
    // installed copy whose Ini folder is not writable); the profile's own
    // section "Einstellungen" then gives the defaults. nullptr: the profile.
    void UseSettingsFile(IniFile* file);

    // The profile's section of the open ROM's version or language.
    QString VersionSection() const;
    QString LanguageSection() const;

    // The section that applies to the open ROM, or empty.
    QString ResolveSection(const QString& name) const;
    // name is replaced by the resolved section; 0 after an error box.
    RomOffset LocateEntry(QString& name);
    RomOffset PointerPlaceOf(const QString& name);
    RomOffset TableOffsetOf(const QString& name);

private:
    const IniFile& SettingsFor(const QString& key) const;
    IniFile& Written();

    IniFile& Profile;
    IniFile* UserSettings = nullptr;
    TRom& Rom;
    PatternSearch& Search;
    Messages& Msg;
    const UiText& Texts;
};
