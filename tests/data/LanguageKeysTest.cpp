// Every text the program looks up is in both shipped language files, and the
// German file repeats the built-in texts. The lookups are found three ways:
// the calls written out in the sources; the tables the code keeps (the main
// menu); and, for keys the code computes, the real windows: the controls that
// carry a Tag, and the places a window fills from the language, seen once
// without a language and once with a probe language whose every text names
// its own section and key.

#include "app/AboutBoxForm.h"
#include "app/MainMenuItems.h"
#include "app/TolbrekMainForm.h"
#include "connections/AnbindungenForm.h"
#include "data/SourceLookups.h"
#include "mapedit/GrosserBlockForm.h"
#include "play/GameWindow.h"
#include "repoint/UmpointenForm.h"
#include "exchange/MapBankHeaderForm.h"
#include "exchange/MapEinfuegenForm.h"
#include "exchange/NewMapForm.h"
#include "rom/IniFile.h"
#include "support/SessionFixture.h"
#include "support/ShownText.h"
#include "text/RelabelWidget.h"
#include "text/SprachwahlForm.h"
#include "tiles/BlockEditorForm.h"
#include "tiles/BlockdatenAnpassenForm.h"
#include "tiles/PalettenForm.h"
#include "wild/CreateWildePokemonForm.h"
#include "worldmap/WeltkarteForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using SourceLookups::Lookup;

// ---------------------------------------------------------------------------
// The windows, and where their texts come from.

struct WindowKind {
    const char* Name;
    std::function<std::unique_ptr<QWidget>(Session&)> Make;
};

// Every window that can be built on its own. The main window holds the pages
// of the subsystems (built here as if each had been entered), and the windows
// it owns from the start are walked with it. A window built on its first use
// or for each opening adds its row.
const WindowKind Windows[] = {
    {"TolbrekMainForm",
     [](Session& s) {
         // Every page, as if each had been entered once.
         auto window = std::make_unique<TTolbrekMainForm>(s);
         for (int page = 0; page < window->Pages()->count(); ++page)
             window->BuildPage(page);
         return window;
     }},
    {"UmpointenForm", [](Session& s) { return std::make_unique<TUmpointenForm>(s); }},
    {"GrosserBlockFrom", [](Session& s) { return std::make_unique<TGrosserBlockFrom>(s); }},
    {"NewMapForm", [](Session& s) { return std::make_unique<TMapForm>(s); }},
    {"MapEinfuegenForm", [](Session& s) { return std::make_unique<TMapEinfuegenForm>(s); }},
    {"MapBankHeaderForm", [](Session& s) { return std::make_unique<TMapBankHeaderForm>(s); }},
    {"AboutBox", [](Session& s) { return std::make_unique<TAboutBox>(s); }},
    {"SprachwahlForm", [](Session& s) { return std::make_unique<TSprachwahlForm>(s); }},
    {"CreateWildePokemonForm", [](Session& s) { return std::make_unique<TCreateWildePokemonForm>(s); }},
    {"AnbindungenForm", [](Session& s) { return std::make_unique<TAnbindungenForm>(s); }},
    {"BlockEditorForm", [](Session& s) { return std::make_unique<TBlockEditorForm>(s, nullptr); }},
    {"PalettenForm", [](Session& s) { return std::make_unique<TPalettenForm>(s); }},
    {"BlockDatenAnpassenForm", [](Session& s) { return std::make_unique<TBlockdatenAnpassenForm>(s); }},
    {"WeltkarteForm", [](Session& s) { return std::make_unique<TWeltkarteForm>(s); }},
    {"GameWindow", [](Session& s) { return std::make_unique<GameWindow>(s); }},
};

// The section each part of a window relabels its Tags from, for the parts
// that relabel themselves. Part is the object name of the part, or its class
// when it has none; empty: the whole window. The parts that name their
// section in the property "languageSection" (the common way) need no row.
// Every control with a Tag must lie in one of these parts.
struct TaggedPart {
    const char* Window;
    const char* Part;
    const char* Section;
};
const TaggedPart TaggedParts[] = {
    {"TolbrekMainForm", "QMenuBar", "Menue"},
    {"TolbrekMainForm", "Toolbar", "Toolbar"},
    {"TolbrekMainForm", "HeaderPage", "Header"},
    {"AnbindungenForm", "", "AnbindungsForm"},
    {"TolbrekMainForm", "EventsPage", "Events"},
    {"TolbrekMainForm", "TEventMengeFrame", "EventMenge"},
    {"UmpointenForm", "", "UmpointenForm"},
    {"BlockEditorForm", "", "BlockEditorForm"},
    {"PalettenForm", "", "PalettenForm"},
    {"BlockDatenAnpassenForm", "", "BlockDatenAnpassenForm"},
};

// The texts a window fills from the language without Tags: lists and fixed
// captions whose keys the code computes. BuiltInIsDefault: without a language
// the place shows the lookups' defaults, which the German file must repeat.
struct Place {
    const char* Window;
    const char* Name;
    bool BuiltInIsDefault;
    std::function<QStringList(QWidget& window, Session& session)> Texts;
};

QStringList TabTexts(QWidget& window, const char* name) {
    QStringList texts;
    if (auto* tabs = window.findChild<QTabWidget*>(name))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    return texts;
}

QStringList ComboItems(QWidget& window, const char* name) {
    QStringList texts;
    if (auto* box = window.findChild<QComboBox*>(name))
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
    return texts;
}

// The items of a list that puts the value before its text ("05 text"): the texts.
QStringList ListTexts(const QStringList& items) {
    QStringList texts;
    for (const QString& item : items)
        texts << item.section(' ', 1);
    return texts;
}

// The labels of a group that keep their caption apart from the value they show.
QStringList CaptionProperties(QWidget& window, const char* group) {
    QStringList texts;
    if (auto* box = window.findChild<QWidget*>(group))
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->property("caption").isValid())
                texts << label->property("caption").toString();
    return texts;
}

const Place Places[] = {
    {"TolbrekMainForm", "page captions", true,
     [](QWidget& w, Session&) { return TabTexts(w, "PageControl"); }},
    {"TolbrekMainForm", "ROM information", true,
     [](QWidget& w, Session&) { return CaptionProperties(w, "RomInfos"); }},
    {"TolbrekMainForm", "header sorting box", true,
     [](QWidget& w, Session&) { return ComboItems(w, "Cbo_HeaderSortierung"); }},
    // Without a language the list holds its own "NN=..." texts, not the defaults.
    {"TolbrekMainForm", "permission texts", false, [](QWidget&, Session& s) { return s.MapEdit.Werte; }},
    {"TolbrekMainForm", "header value lists", false,
     [](QWidget& w, Session&) {
         QStringList texts;
         for (const char* box : {"Cbo_Wetter", "Cbo_Typ", "Cbo_Hoehle", "Cbo_KampfTyp", "Cbo_NameAnzeigen"})
             texts << ComboItems(w, box);
         return texts;
     }},
    {"TolbrekMainForm", "map-script types", false,
     [](QWidget& w, Session&) { return ListTexts(ComboItems(w, "Cbo_MapScriptTyp")); }},
    {"AnbindungenForm", "connection directions", true,
     [](QWidget& w, Session&) { return ComboItems(w, "Cbo_Richtung"); }},
    // Without a language the lists hold the bare hex values.
    {"BlockEditorForm", "behaviour list", false,
     [](QWidget& w, Session&) { return ComboItems(w, "Cbo_Aufgaben"); }},
    {"BlockEditorForm", "layer list", false,
     [](QWidget& w, Session&) { return ComboItems(w, "Cbo_Hintergrund"); }},
    // The value lists of the event panels: the shipped files name what the
    // built-in "n ???" and "???" stand for.
    {"TolbrekMainForm", "movement types", false,
     [](QWidget& w, Session&) { return ComboItems(w, "Cbo_BewTyp"); }},
    {"TolbrekMainForm", "talking levels", false,
     [](QWidget& w, Session&) { return ListTexts(ComboItems(w, "Cbo_AnsprechEbene")); }},
    {"TolbrekMainForm", "signpost types", false,
     [](QWidget& w, Session&) { return ListTexts(ComboItems(w, "Cbo_SignpostTyp")); }},
};

// The calls in the sources whose key (or section) is computed, and which walk
// sees their keys: the Tags of a tagged part's section, a place, or the calls
// of a wrapper function in the same file. A new computed lookup fails
// EveryComputedLookupIsWalked until it is listed here with its walk.
enum class Walk { Tags, Place, Wrapper };
struct ComputedLookup {
    const char* File;
    const char* Section; // the argument expressions as written, blanks collapsed
    const char* Key;
    Walk By;
    const char* Name; // the section of the tagged part, the place, or the wrapper function
};
const ComputedLookup ComputedLookups[] = {
    {"app/TolbrekMainForm.cpp", "\"Menue\"", "QString::number(tag)", Walk::Tags, "Menue"},
    {"app/TolbrekMainForm.cpp", "\"Toolbar\"", "QString::number(item.Tag)", Walk::Tags, "Toolbar"},
    {"app/TolbrekMainForm.cpp", "\"Allgemein\"", "PageCaptions[i].Key", Walk::Place, "page captions"},
    {"app/TolbrekMainForm.cpp", "\"RomInfos\"", "infoKeys[i][0]", Walk::Place, "ROM information"},
    {"rom/TagCaptionsWidget.cpp", "section", "QString::number(c.Tag)", Walk::Tags, "Header"},
    {"maps/HeaderPage.cpp", "list.Section", "key", Walk::Place, "header value lists"},
    {"maps/MapScriptsPanel.cpp", "\"MapScripts\"", "Hex(t, 2)", Walk::Place, "map-script types"},
    {"connections/AnbindungenForm.cpp", "Section", "QString::number(13620 + d)", Walk::Place,
     "connection directions"},
    {"maps/MapListPanel.cpp", "\"Menue\"", "QString::number(12720 + i)", Walk::Place, "header sorting box"},
    {"mapedit/PermissionTexts.cpp", "\"GehDaten\"", "Hex(v, 2)", Walk::Place, "permission texts"},
    {"repoint/UmpointenForm.cpp", "Section", "QString::number(tag)", Walk::Tags, "UmpointenForm"},
    // Every part that names its section: its Tags, and its window's title.
    {"text/RelabelWidget.cpp", "section", "key", Walk::Tags, "languageSection"},
    // The Tags of the block editor, the palette editor and the remapping window.
    {"tiles/BlockEditorForm.cpp", "section", "key", Walk::Tags, "BlockEditorForm"},
    {"tiles/BlockEditorForm.cpp", "behaviours", "Hex(v, 2)", Walk::Place, "behaviour list"},
    {"tiles/BlockEditorForm.cpp", "layers", "Hex(v, 2)", Walk::Place, "layer list"},
    {"events/EventFrame.cpp", "section", "QString::number(tag)", Walk::Tags, "Events"},
    {"events/EventFrame.cpp", "section", "QString::number(tag)", Walk::Tags, "EventMenge"},
    {"events/PeopleFrame.cpp", "\"Bewegung\"", "QString::number(n)", Walk::Place, "movement types"},
    {"events/SignpostFrame.cpp", "\"SignpostAnsprechEbene\"", "Hex(i, 2)", Walk::Place, "talking levels"},
    {"events/SignpostFrame.cpp", "\"SignpostTyp\"", "Hex(i, 2)", Walk::Place, "signpost types"},
    // The message box captions: Caption("01", "Info") and the like.
    {"app/MessageBoxDialog.cpp", "\"Allgemein\"", "key", Walk::Wrapper, "Caption"},
};

// ---------------------------------------------------------------------------
// The shipped files.

struct LanguageFile {
    const char* Name;
    bool RepeatsBuiltIn; // the German file holds the built-in texts themselves
};
const LanguageFile Shipped[] = {{"English", false}, {"Deutsch", true}};

QString ShippedPath(const QString& name) {
    return QStringLiteral(TOLBREK_SOURCE_DIR) + "/Ini/Sprachen/" + name + ".ini";
}

void PrintTo(const LanguageFile& file, std::ostream* os) {
    *os << file.Name;
}

// ---------------------------------------------------------------------------
// Building the windows.

// A program folder whose language is either absent (every text built in) or
// a probe derived from a shipped file, in which every text is <<Section|Key>>.
class ProgramFolder {
public:
    static QString Marker(const QString& section, const QString& key) {
        return "<<" + section + "|" + key + ">>";
    }

    explicit ProgramFolder(const char* probeOf = nullptr) {
        QFile::remove(F.Dir.File("Ini/Sprachen.ini"));
        if (probeOf)
            WriteProbe(probeOf);
        F.Reset();
    }
    ~ProgramFolder() { Built.clear(); } // the windows go before their session

    QWidget& Build(const WindowKind& kind) {
        Built[kind.Name] = kind.Make(*F.S);
        return *Built[kind.Name];
    }
    Session& S() { return *F.S; }

private:
    void WriteProbe(const char* name) {
        const IniFile shipped(ShippedPath(name));
        QString text = "[INI-Version]\n";
        for (const QString& key : shipped.Keys("INI-Version"))
            text += key + "=" + shipped.ReadString("INI-Version", key) + "\n";
        for (const QString& section : shipped.Sections()) {
            if (section == "INI-Version")
                continue;
            text += "[" + section + "]\n";
            for (const QString& key : shipped.Keys(section))
                text += key + "=" + Marker(section, key) + "\n";
        }
        F.Dir.Write("Ini/Sprachen.ini", "[Sprachen]\n0=Probe\n");
        F.Dir.Write("Ini/Sprachen/Probe.ini", text.toUtf8());
        F.S->Profile.WriteSetting("Sprache", shipped.ReadString("INI-Version", "Sprache", "Probe"));
    }

    SessionFixture F;
    std::map<QString, std::unique_ptr<QWidget>> Built;
};

QObject* PartOf(QWidget& window, const QString& part) {
    if (part.isEmpty())
        return &window;
    if (QObject* named = window.findChild<QObject*>(part))
        return named;
    for (QObject* child : window.findChildren<QObject*>())
        if (child->metaObject()->className() == part)
            return child;
    return nullptr;
}

struct TagWalk {
    QVector<Lookup> Lookups;
    QStringList Unclaimed; // controls with a Tag outside every listed part
    QStringList MissingParts;
};

// The Tags of one window: each from the section of the nearest part that
// holds it, and the title of a window that names its key.
void WalkWindowTags(QWidget& window, const WindowKind& kind, bool kindsOwnWindow, TagWalk& walk) {
    {
        QMap<QObject*, QString> sections;
        for (const TaggedPart& part : TaggedParts) {
            if (QString(part.Window) != kind.Name || !kindsOwnWindow)
                continue;
            if (QObject* root = PartOf(window, part.Part))
                sections[root] = part.Section;
            else
                walk.MissingParts << QString(kind.Name) + "/" + part.Part;
        }
        QList<QObject*> objects = window.findChildren<QObject*>();
        objects.prepend(&window);
        for (QObject* object : objects)
            if (object->property(Relabel::SectionProperty).isValid())
                sections[object] = object->property(Relabel::SectionProperty).toString();
        for (QObject* object : objects) {
            auto* part = qobject_cast<QWidget*>(object);
            const QVariant titleKey = object->property(Relabel::TitleKeyProperty);
            if (part && part->isWindow() && titleKey.isValid() && sections.contains(part))
                walk.Lookups.push_back({sections[part], titleKey.toString(), part->windowTitle(),
                                        QString(kind.Name) + "/" + part->objectName() + " title"});
        }
        for (QObject* object : objects) {
            const int tag = object->property("tag").toInt();
            if (tag == 0)
                continue;
            const QString where = QString(kind.Name) + "/" + object->objectName();
            // The nearest part that holds the control gives its section.
            QObject* owner = object;
            while (owner && !sections.contains(owner))
                owner = owner->parent();
            if (!owner) {
                walk.Unclaimed << where + " (Tag " + QString::number(tag) + ")";
                continue;
            }
            walk.Lookups.push_back({sections[owner], QString::number(tag), ShownText(object), where});
        }
    }
}

// Every control with a Tag in the windows, built without a language, so the
// text it shows is its built-in one.
TagWalk WalkTags() {
    TagWalk walk;
    ProgramFolder folder;
    for (const WindowKind& kind : Windows) {
        QWidget& built = folder.Build(kind);
        QList<QWidget*> windows{&built};
        // The windows the main window owns without holding them as children
        // (those it holds are walked with it).
        if (auto* main = qobject_cast<TTolbrekMainForm*>(&built))
            for (QWidget* owned : main->OwnedWindows()) {
                const QObject* o = owned;
                while (o && o != &built)
                    o = o->parent();
                if (!o)
                    windows << owned;
            }
        for (QWidget* window : windows)
            WalkWindowTags(*window, kind, window == &built, walk);
    }
    return walk;
}

struct PlaceWalk {
    QVector<Lookup> Lookups;
    QStringList Unmarked; // texts that show no marker: their keys are missing
    QStringList Problems;
};

// Every place of the windows, built once without a language (the built-in
// texts) and once with the probe of a shipped file (the keys, read from the
// markers; item i of a place is the same lookup in both).
PlaceWalk WalkPlaces(const char* probeOf) {
    PlaceWalk walk;
    QMap<QString, QStringList> builtIn;
    {
        ProgramFolder folder;
        for (const WindowKind& kind : Windows) {
            QWidget& window = folder.Build(kind);
            for (const Place& place : Places)
                if (QString(place.Window) == kind.Name)
                    builtIn[place.Name] = place.Texts(window, folder.S());
        }
    }
    ProgramFolder folder(probeOf);
    static const QRegularExpression marker(R"(^<<(.+)\|(.+)>>$)");
    for (const WindowKind& kind : Windows) {
        QWidget& window = folder.Build(kind);
        for (const Place& place : Places) {
            if (QString(place.Window) != kind.Name)
                continue;
            const QStringList texts = place.Texts(window, folder.S());
            const QStringList& defaults = builtIn[place.Name];
            if (texts.isEmpty() || texts.size() != defaults.size())
                walk.Problems << QString(place.Name) + ": " + QString::number(texts.size()) +
                                     " texts with the language, " + QString::number(defaults.size()) +
                                     " without";
            for (int i = 0; i < texts.size(); ++i) {
                const QString where = QString(kind.Name) + " " + place.Name + " #" + QString::number(i);
                const auto m = marker.match(texts[i]);
                if (!m.hasMatch()) {
                    walk.Unmarked << where + " shows \"" + texts[i] + "\"";
                    continue;
                }
                std::optional<QString> builtInText;
                if (place.BuiltInIsDefault && i < defaults.size())
                    builtInText = defaults[i];
                walk.Lookups.push_back({m.captured(1), m.captured(2), builtInText, where});
            }
        }
    }
    return walk;
}

// The menu items of the main window's table.
QVector<Lookup> MenuTable() {
    QVector<Lookup> lookups;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Tag != 0)
            lookups.push_back(
                {"Menue", QString::number(item.Tag), item.Caption, "MainMenuItems " + item.ObjectName});
    return lookups;
}

// The lookups the sources write out, those of the wrapper functions, and the
// font and name settings read straight from the language file.
QVector<Lookup> WrittenAndWrapped() {
    QVector<Lookup> lookups = SourceLookups::Sources().Written + SourceLookups::DirectReads("INI-Version");
    for (const ComputedLookup& c : ComputedLookups)
        if (c.By == Walk::Wrapper)
            if (const auto section = SourceLookups::TextConstant(c.Section, {}))
                lookups += SourceLookups::WrapperCalls(c.File, c.Name, *section);
    return lookups;
}

// The built-in texts the code states anywhere, by section and key: one key
// may be looked up in several places with different defaults (one of them a
// shortened form, or a menu item and a list item sharing the key). The
// places' keys are read through the probe of the German file, the one these
// texts are compared with.
const QMap<QPair<QString, QString>, QStringList>& KnownBuiltIns() {
    static const auto known = [] {
        QMap<QPair<QString, QString>, QStringList> map;
        for (const QVector<Lookup>& part :
             {WrittenAndWrapped(), MenuTable(), WalkTags().Lookups, WalkPlaces("Deutsch").Lookups})
            for (const Lookup& lookup : part)
                if (lookup.BuiltIn && !map[{lookup.Section, lookup.Key}].contains(*lookup.BuiltIn))
                    map[{lookup.Section, lookup.Key}] << *lookup.BuiltIn;
        return map;
    }();
    return known;
}

// Checks that every lookup's key is in the file and, for the German file,
// that its text is the built-in one (one of them, when the code states
// several for the key).
void ExpectInFile(const QVector<Lookup>& lookups, const LanguageFile& language) {
    const IniFile file(ShippedPath(language.Name));
    ASSERT_TRUE(file.FileExists()) << language.Name;
    QMap<QPair<QString, QString>, QVector<const Lookup*>> byKey;
    for (const Lookup& lookup : lookups)
        byKey[{lookup.Section, lookup.Key}] << &lookup;
    QStringList missing;
    QStringList differing;
    for (auto it = byKey.begin(); it != byKey.end(); ++it) {
        const auto& [section, key] = it.key();
        const QString where = it.value().front()->Where;
        if (!file.KeyExists(section, key)) {
            missing << "[" + section + "] " + key + "  (" + where + ")";
            continue;
        }
        if (!language.RepeatsBuiltIn)
            continue;
        QStringList defaults = KnownBuiltIns().value(it.key());
        for (const Lookup* lookup : it.value())
            if (lookup->BuiltIn && !defaults.contains(*lookup->BuiltIn))
                defaults << *lookup->BuiltIn;
        const QString value = file.ReadString(section, key);
        if (!defaults.isEmpty() && !defaults.contains(value))
            differing << "[" + section + "] " + key + "=" + value +
                             "\n    built in: " + defaults.join(" | ") + "  (" + where + ")";
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing in " << language.Name << ":\n"
                                   << missing.join('\n').toStdString();
    EXPECT_TRUE(differing.isEmpty()) << differing.size() << " differ from the built-in text in "
                                     << language.Name << ":\n"
                                     << differing.join('\n').toStdString();
}

// ---------------------------------------------------------------------------
// The sources themselves.

TEST(LanguageLookups, EveryComputedLookupIsWalked) {
    const SourceLookups::Scan& scan = SourceLookups::Sources();
    // The scan must see the code, or everything below proves nothing.
    ASSERT_GT(scan.Written.size(), 50);
    QStringList unlisted;
    QSet<int> used;
    for (const SourceLookups::Call& call : scan.Computed) {
        bool listed = false;
        for (int i = 0; i < int(std::size(ComputedLookups)); ++i) {
            const ComputedLookup& c = ComputedLookups[i];
            if (call.File == c.File && call.Section == c.Section && call.Key == c.Key) {
                listed = true;
                used.insert(i);
            }
        }
        if (!listed)
            unlisted << call.File + ":" + QString::number(call.Line) + "  Texts(" + call.Section + ", " +
                            call.Key + ", " + call.BuiltIn + ")";
    }
    EXPECT_TRUE(unlisted.isEmpty())
        << "lookups with computed keys that no walk of this test sees; list them in "
           "ComputedLookups with the walk that covers them:\n"
        << unlisted.join('\n').toStdString();
    for (int i = 0; i < int(std::size(ComputedLookups)); ++i) {
        const ComputedLookup& c = ComputedLookups[i];
        EXPECT_TRUE(used.contains(i)) << "no such call any more: " << c.File << " " << c.Key;
        // The walk a row names must exist.
        bool walked = false;
        if (c.By == Walk::Tags) {
            for (const TaggedPart& part : TaggedParts)
                walked |= QString(part.Section) == c.Name;
            walked |= QString(c.Name) == Relabel::SectionProperty;
        }
        if (c.By == Walk::Place)
            for (const Place& place : Places)
                walked |= QString(place.Name) == c.Name;
        if (c.By == Walk::Wrapper)
            walked = !SourceLookups::WrapperCalls(c.File, c.Name, "x").isEmpty();
        EXPECT_TRUE(walked) << c.File << " " << c.Key << ": no walk named " << c.Name;
    }
}

// The scanner reads what the code says, not what its comments say, and
// tells written keys from computed ones.
TEST(LanguageLookups, ScannerTellsWrittenFromComputedLookups) {
    const QString code = SourceLookups::WithoutComments(
        "const QString Section = \"UmpointenForm\";\n"
        "// S.Texts(\"Commented\", \"1\", \"x\");\n"
        "/* texts(\"Block\", \"2\", \"y\"); */\n"
        "x = s.Texts(Section, \"13\", \"ist \" \"keine \\\"Zahl\\\"\\\\n\");\n"
        "y = S.Texts(\"Menue\", QString::number(tag), fallback);\n"
        "z = (*Texts)(\"Allgemein\", key, QString(\"a, (b)\"));\n"
        "Profile(profile), Texts(texts) {}\n"
        "w = texts(\"Allgemein\",\n    \"48\", QStringLiteral(\"Bitte wählen\"));\n");
    EXPECT_EQ(code.count('\n'), 9); // comments leave their line breaks
    SourceLookups::Scan scan;
    SourceLookups::ScanCode("f.cpp", code, scan);

    ASSERT_EQ(scan.Written.size(), 2);
    EXPECT_EQ(scan.Written[0].Section, "UmpointenForm");
    EXPECT_EQ(scan.Written[0].Key, "13");
    EXPECT_EQ(scan.Written[0].BuiltIn, "ist keine \"Zahl\"\\n");
    EXPECT_EQ(scan.Written[0].Where, "f.cpp:4");
    EXPECT_EQ(scan.Written[1].Key, "48");
    EXPECT_EQ(scan.Written[1].BuiltIn, "Bitte wählen");
    EXPECT_EQ(scan.Written[1].Where, "f.cpp:8");

    ASSERT_EQ(scan.Computed.size(), 2);
    EXPECT_EQ(scan.Computed[0].Section, "\"Menue\"");
    EXPECT_EQ(scan.Computed[0].Key, "QString::number(tag)");
    EXPECT_EQ(scan.Computed[0].Line, 5);
    EXPECT_EQ(scan.Computed[1].Key, "key");
    EXPECT_EQ(scan.Computed[1].BuiltIn, "QString(\"a, (b)\")");
}

// ---------------------------------------------------------------------------
// The shipped files against the lookups.

class ShippedLanguage : public ::testing::TestWithParam<LanguageFile> {};

TEST_P(ShippedLanguage, HoldsEveryLookupWrittenInTheSources) {
    ExpectInFile(WrittenAndWrapped(), GetParam());
}

TEST_P(ShippedLanguage, HoldsEveryItemOfTheMainMenu) {
    ExpectInFile(MenuTable(), GetParam());
}

TEST_P(ShippedLanguage, HoldsTheTagOfEveryControl) {
    const TagWalk walk = WalkTags();
    ASSERT_TRUE(walk.MissingParts.isEmpty()) << walk.MissingParts.join('\n').toStdString();
    EXPECT_TRUE(walk.Unclaimed.isEmpty()) << "controls with a Tag in no part of TaggedParts:\n"
                                          << walk.Unclaimed.join('\n').toStdString();
    ASSERT_FALSE(walk.Lookups.isEmpty());
    ExpectInFile(walk.Lookups, GetParam());
}

// With the probe language every place shows markers; a place that shows its
// built-in text looked up a key the file lacks.
TEST_P(ShippedLanguage, FillsEveryPlaceThatTakesItsTextsFromIt) {
    const PlaceWalk walk = WalkPlaces(GetParam().Name);
    EXPECT_TRUE(walk.Problems.isEmpty()) << walk.Problems.join('\n').toStdString();
    EXPECT_TRUE(walk.Unmarked.isEmpty())
        << "texts not taken from " << GetParam().Name << " (their keys are missing):\n"
        << walk.Unmarked.join('\n').toStdString();
    ExpectInFile(walk.Lookups, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLanguage, ::testing::ValuesIn(Shipped),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// The two files side by side.

// A translation keeps what the code relies on when it joins texts: the line
// breaks it expands, the quotes and colons at the ends.
TEST(ShippedLanguages, HoldTheSameKeysInTheSameShape) {
    const IniFile english(ShippedPath("English"));
    const IniFile german(ShippedPath("Deutsch"));
    QStringList onlyOne;
    QStringList shape;
    auto ends = [](const QString& text) {
        return QString(text.startsWith('"') ? "\"" : "") + "|" + QString(text.endsWith(':') ? ":" : "") +
               QString(text.endsWith('"') ? "\"" : "") + "|" + QString::number(text.count("\\n"));
    };
    for (const auto& [one, other, name] :
         {std::tuple(&english, &german, "Deutsch"), std::tuple(&german, &english, "English")})
        for (const QString& section : one->Sections())
            for (const QString& key : one->Keys(section))
                if (!other->KeyExists(section, key))
                    onlyOne << "[" + section + "] " + key + " is missing in " + name;
    for (const QString& section : german.Sections()) {
        if (section == "INI-Version")
            continue;
        for (const QString& key : german.Keys(section)) {
            const QString de = german.ReadString(section, key);
            const QString en = english.ReadString(section, key);
            if (english.KeyExists(section, key) && ends(de) != ends(en))
                shape << "[" + section + "] " + key + ": \"" + de + "\" / \"" + en + "\"";
        }
    }
    EXPECT_TRUE(onlyOne.isEmpty()) << onlyOne.join('\n').toStdString();
    EXPECT_TRUE(shape.isEmpty()) << "line breaks, quotes or colons differ:\n"
                                 << shape.join('\n').toStdString();
}

} // namespace
