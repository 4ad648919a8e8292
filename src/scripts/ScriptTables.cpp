#include "scripts/ScriptTables.h"

#include "rom/FileLookup.h"
#include "rom/IniFile.h"
#include "rom/ProfileReader.h"

#include <QFileInfo>

namespace {
ScriptArgKind KindOf(int size, const QString& meaning) {
    // The meaning as the ini words it, without the "(var or value)" remark.
    QString m = meaning;
    m.remove(QStringLiteral("(var or value)"));
    m.remove(QStringLiteral("(or var)"));
    m = m.trimmed();
    // Offsets from a base that RAM scripts set are no addresses of the image.
    if (m.contains(QStringLiteral("offset from")))
        return size == 4 ? ScriptArgKind::Pointer : ScriptArgKind::Number;
    struct Meaning {
        const char* Text;
        ScriptArgKind Kind;
    };
    static const Meaning Exact[] = {
        {"condition", ScriptArgKind::Condition},
        {"script", ScriptArgKind::Script},
        {"text", ScriptArgKind::Text},
        {"movement", ScriptArgKind::Movement},
        {"mart list", ScriptArgKind::MartList},
        {"flag", ScriptArgKind::Flag},
        {"item", ScriptArgKind::Item},
        {"species", ScriptArgKind::Species},
        {"map bank", ScriptArgKind::MapBank},
        {"map", ScriptArgKind::MapNumber},
        {"std number", ScriptArgKind::Std},
        {"string var (0-2)", ScriptArgKind::StringVar},
        {"trainer battle type", ScriptArgKind::BattleType},
        {"object local id", ScriptArgKind::LocalId},
    };
    for (const Meaning& e : Exact)
        if (m == QLatin1String(e.Text))
            return e.Kind;
    if (m.startsWith(QStringLiteral("value (text pointer")))
        return ScriptArgKind::TextOrData;
    if (m == QLatin1String("var") || m.startsWith(QStringLiteral("var (")))
        return ScriptArgKind::Var;
    return size == 4 ? ScriptArgKind::Pointer : ScriptArgKind::Number;
}

BattleWord WordOf(const QString& name) {
    if (name == QLatin1String("intro"))
        return BattleWord::Intro;
    if (name == QLatin1String("notenough"))
        return BattleWord::NotEnough;
    if (name == QLatin1String("victory"))
        return BattleWord::Victory;
    if (name == QLatin1String("script"))
        return BattleWord::Script;
    return BattleWord::Defeat;
}

bool HexKey(const QString& key, int& value) {
    bool ok = false;
    value = key.toInt(&ok, 16);
    return ok && value >= 0 && value < 256;
}

void LoadNames(const IniFile& file, const QString& section, std::array<QString, 256>& names) {
    names.fill(QString());
    for (const QString& key : file.Keys(section)) {
        int n = 0;
        if (HexKey(key, n))
            names[size_t(n)] = file.ReadString(section, key);
    }
}
} // namespace

std::vector<ScriptArgLayout> ScriptTables::ParseArgs(const QString& text) {
    std::vector<ScriptArgLayout> args;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const QString arg = part.trimmed();
        const int colon = arg.indexOf(':');
        const QString type = arg.left(colon);
        const int size = type == QLatin1String("word") ? 4 : type == QLatin1String("half") ? 2 : 1;
        const QString meaning = colon < 0 ? QString() : arg.mid(colon + 1).trimmed();
        args.push_back({size, KindOf(size, meaning),
                        meaning.contains(QStringLiteral("(var or value)")) ||
                            meaning.contains(QStringLiteral("(or var)"))});
    }
    return args;
}

bool ScriptTables::Load(const IniFile& file) {
    bool any = false;
    for (ScriptCommandInfo& c : Commands)
        c = ScriptCommandInfo{};
    for (const QString& key : file.Keys("Befehle")) {
        int opcode = 0;
        if (!HexKey(key, opcode))
            continue;
        // name; arguments; length; stop
        const QStringList fields = file.ReadString("Befehle", key).split(';');
        ScriptCommandInfo& c = Commands[size_t(opcode)];
        c.Known = true;
        c.Name = fields.value(0).trimmed();
        c.Args = ParseArgs(fields.value(1));
        const QString length = fields.value(2).trimmed();
        c.Variable = length == QLatin1String("variable");
        c.Length = 1;
        for (const ScriptArgLayout& a : c.Args)
            c.Length += a.Size;
        const QString stop = fields.value(3).trimmed();
        c.Stop = stop == QLatin1String("end")    ? ScriptCommandStop::End
                 : stop == QLatin1String("warp") ? ScriptCommandStop::Warp
                                                 : ScriptCommandStop::None;
        any = true;
    }
    BattleTypes.clear();
    for (const QString& key : file.Keys("Kampfarten")) {
        int type = 0;
        if (!HexKey(key, type))
            continue;
        const QStringList fields = file.ReadString("Kampfarten", key).split(';');
        if (int(BattleTypes.size()) <= type)
            BattleTypes.resize(size_t(type) + 1);
        BattleTypeInfo& b = BattleTypes[size_t(type)];
        b.Name = fields.value(0).trimmed();
        for (const QString& word : fields.value(1).split(',', Qt::SkipEmptyParts))
            b.Words.push_back(WordOf(word.trimmed()));
    }
    StdNames.clear();
    for (const QString& key : file.Keys("Std"))
        StdNames << file.ReadString("Std", key);
    LoadNames(file, "Bewegungen", Movements);
    LoadNames(file, "Steuercodes", ControlCodes);
    LoadNames(file, "Platzhalter", Placeholders);
    LoadNames(file, "Zeichencodes", CharCodes);
    return any;
}

const BattleTypeInfo& ScriptTables::BattleType(int type) const {
    // Tables filled by hand may lack the types: a single battle then.
    static const BattleTypeInfo Single{QStringLiteral("SINGLE"), {BattleWord::Intro, BattleWord::Defeat}};
    if (type >= 0 && type < int(BattleTypes.size()) && !BattleTypes[size_t(type)].Name.isEmpty())
        return BattleTypes[size_t(type)];
    return BattleTypes.empty() ? Single : BattleTypes.front();
}

bool LoadScriptTables(ScriptTables& tables, ProfileReader& profile, const QString& programDir) {
    const QString name = profile.ReadProfileString("SkriptIni", ProfileSectionKind::Version);
    const QString path = FindFileIgnoringCase(programDir, name);
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        tables.Load(IniFile());
        return false;
    }
    const IniFile file(path);
    return tables.Load(file);
}
