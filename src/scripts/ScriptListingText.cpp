#include "scripts/ScriptListingText.h"

#include "rom/UiText.h"
#include "scripts/HexDigits.h"
#include "scripts/ScriptImage.h"

#include <array>
#include <optional>

namespace {
constexpr const char* Section = "Skriptansicht";
constexpr int TextKeys = 19;
const QLatin1String Indent("            ");

// Writes the listing into one string as it goes: a listing of thousands of
// lines is made without a string per piece of a line.
class Writer {
public:
    Writer(const UiText& texts, bool html, QString& out) : T(texts), Html(html), Out(out) {}

    // Begins an element of the listing: elements are lines apart.
    void Line() {
        if (Elements++ > 0)
            Out += QLatin1Char('\n');
    }
    // The text as it is, or escaped for HTML (most texts have nothing to escape).
    void Put(QStringView text) {
        if (Html &&
            (text.contains(u'<') || text.contains(u'>') || text.contains(u'&') || text.contains(u'"')))
            Out += text.toString().toHtmlEscaped();
        else
            Out += text;
    }
    // A pointer as "0x" and eight upper-case hex digits.
    void Address(RomOffset offset) {
        Out += QLatin1String("0x");
        AppendHex(Out, ScriptImage::PointerTo(offset), 8);
    }

    // A text of the section, looked up once per listing.
    const QString& Text(int key, const char* fallback) {
        std::optional<QString>& text = Texts[size_t(key)];
        if (!text)
            text = T(Section, QString::number(key), QString::fromUtf8(fallback));
        return *text;
    }

    void Comment(const QString& text) {
        if (Html)
            Out += QLatin1String("<span style=\"color:#7a5c00\">");
        Out += QLatin1String("  ; ");
        Put(text);
        if (Html)
            Out += QLatin1String("</span>");
    }

    const QString& NoteText(ScriptNote note) {
        switch (note) {
        case ScriptNote::UnknownCommand:
            return Text(4, "unbekannter Befehl: das Spiel hält hier an");
        case ScriptNote::RomEnd:
            return Text(5, "hier endet das ROM");
        case ScriptNote::SizeLimit:
            return Text(6, "nach 64 KiB abgebrochen");
        case ScriptNote::AfterWarp:
            return Text(7, "der Warp wechselt die Map: das Skript läuft hier nicht weiter");
        case ScriptNote::LoadedText:
            return Text(14, "der Text, den loadword 0 geladen hat");
        }
        return None;
    }

    const QString& RoleText(BattleWord role) {
        switch (role) {
        case BattleWord::Intro:
            return Text(10, "Einleitung");
        case BattleWord::Defeat:
            return Text(11, "Niederlage");
        case BattleWord::NotEnough:
            return Text(12, "zu wenige Pokémon");
        case BattleWord::Victory:
            return Text(13, "Sieg");
        case BattleWord::Script:
            break;
        }
        return None;
    }

    void Arg(const ScriptArg& arg) {
        const bool link = arg.Link && Html;
        if (link) {
            Out += QLatin1String("<a href=\"script:");
            Address(*arg.Link);
            Out += QLatin1String("\">");
        }
        Put(arg.Text);
        if (link)
            Out += QLatin1String("</a>");
        if (arg.NotInRom) {
            Out += QLatin1String(" (");
            Put(Text(3, "nicht im ROM"));
            Out += QLatin1Char(')');
        }
        if (arg.ClosesLoop)
            Out += QStringView(u" \u21BB");
    }

    void Detail(const ScriptDetail& d) {
        Line();
        Out += Indent;
        if (d.Role) {
            Put(RoleText(*d.Role));
            Out += QLatin1String(": ");
        }
        const bool quoted = d.Kind == ScriptDetailKind::Text;
        if (quoted)
            Out += QLatin1Char('"');
        Put(d.Body);
        if (quoted)
            Out += QLatin1Char('"');
        if (!d.Ended)
            Comment(Text(9, "ohne Endmarke"));
    }

    void CommandLine(const ScriptLine& line) {
        Line();
        if (Html)
            Out += QLatin1String("<span style=\"color:#777777\">");
        Address(line.Offset);
        if (Html)
            Out += QLatin1String("</span>");
        Out += QLatin1String("  ");
        Put(line.Command);
        for (size_t i = 0; i < line.Args.size(); ++i) {
            Out += QLatin1String(i == 0 ? " " : ", ");
            Arg(line.Args[i]);
        }
        if (line.Note)
            Comment(NoteText(*line.Note));
        for (const ScriptDetail& d : line.Details)
            Detail(d);
    }

    void Heading(const DecodedScript& script, const std::map<uint32_t, QString>& labels) {
        Line();
        QString text = Text(1, "Skript %1").arg(HexText(QLatin1String("0x"), script.Pointer, 8));
        const auto label = labels.find(script.Pointer);
        if (label != labels.end() && !label->second.isEmpty())
            text += " - " + label->second;
        if (script.InLoop)
            text += " (" + Text(2, "Schleife") + ")";
        text += QLatin1Char(':');
        if (!Html) {
            Out += text;
            return;
        }
        if (script.Offset >= 0) {
            Out += QLatin1String("<a name=\"");
            Address(script.Offset);
            Out += QLatin1String("\"></a>");
        }
        Out += QLatin1String("<b>");
        Put(text);
        Out += QLatin1String("</b>");
    }

private:
    const UiText& T;
    const bool Html;
    QString& Out;
    int Elements = 0;
    std::array<std::optional<QString>, TextKeys> Texts;
    const QString None;
};
} // namespace

namespace ScriptListingText {

QString Format(const ScriptListing& listing, const UiText& texts, bool html,
               const std::map<uint32_t, QString>& labels) {
    size_t lines = 0;
    for (const DecodedScript& script : listing.Scripts)
        for (const ScriptLine& line : script.Lines)
            lines += 1 + line.Details.size();
    QString out;
    out.reserve(qsizetype(lines + 2 * listing.Scripts.size()) * (html ? 64 : 32) + 16);
    if (html)
        out += QLatin1String("<pre>");
    Writer w(texts, html, out);
    for (size_t s = 0; s < listing.Scripts.size(); ++s) {
        const DecodedScript& script = listing.Scripts[s];
        if (s > 0)
            w.Line();
        w.Heading(script, labels);
        if (script.End == ScriptEnd::NotInRom) {
            w.Line();
            out += Indent;
            w.Put(w.Text(8, "Die Adresse liegt nicht im ROM."));
            continue;
        }
        for (const ScriptLine& line : script.Lines)
            w.CommandLine(line);
    }
    if (listing.Cut != ListingCut::None) {
        w.Line();
        w.Line();
        w.Put(listing.Cut == ListingCut::Scripts
                  ? w.Text(15, "Mehr als %1 Skripte: die übrigen sind nicht aufgeführt.")
                        .arg(ScriptDecoder::MaxScripts)
                  : w.Text(18, "Mehr als %1 Zeilen: die übrigen Skripte sind nicht aufgeführt.")
                        .arg(ScriptDecoder::MaxListingLines));
    }
    out += html ? QLatin1String("</pre>") : QLatin1String("\n");
    return out;
}

bool ParseLink(const QString& link, uint32_t& pointer) {
    if (!link.startsWith(QStringLiteral("script:0x")))
        return false;
    bool ok = false;
    pointer = link.mid(9).toUInt(&ok, 16);
    return ok;
}

} // namespace ScriptListingText
