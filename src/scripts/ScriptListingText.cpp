#include "scripts/ScriptListingText.h"

#include "rom/Conversions.h"
#include "rom/UiText.h"
#include "scripts/ScriptImage.h"

namespace {
constexpr const char* Section = "Skriptansicht";
const QString Indent = QStringLiteral("            ");

QString AddressText(RomOffset offset) {
    return "0x" + Hex(ScriptImage::PointerTo(offset), 8);
}

class Writer {
public:
    Writer(const UiText& texts, bool html) : T(texts), Html(html) {}

    QString Escape(const QString& text) const { return Html ? text.toHtmlEscaped() : text; }
    QString Text(const char* key, const char* fallback) const {
        return T(Section, key, QString::fromUtf8(fallback));
    }
    QString Comment(const QString& text) const {
        const QString note = "  ; " + Escape(text);
        return Html ? "<span style=\"color:#7a5c00\">" + note + "</span>" : note;
    }

    QString NoteText(ScriptNote note) const {
        switch (note) {
        case ScriptNote::UnknownCommand:
            return Text("4", "unbekannter Befehl: das Spiel hält hier an");
        case ScriptNote::RomEnd:
            return Text("5", "hier endet das ROM");
        case ScriptNote::SizeLimit:
            return Text("6", "nach 64 KiB abgebrochen");
        case ScriptNote::AfterWarp:
            return Text("7", "der Warp wechselt die Map: das Skript läuft hier nicht weiter");
        case ScriptNote::LoadedText:
            return Text("14", "der Text, den loadword 0 geladen hat");
        }
        return {};
    }

    QString RoleText(BattleWord role) const {
        switch (role) {
        case BattleWord::Intro:
            return Text("10", "Einleitung");
        case BattleWord::Defeat:
            return Text("11", "Niederlage");
        case BattleWord::NotEnough:
            return Text("12", "zu wenige Pokémon");
        case BattleWord::Victory:
            return Text("13", "Sieg");
        case BattleWord::Script:
            break;
        }
        return {};
    }

    QString Arg(const ScriptArg& arg) const {
        QString text = Escape(arg.Text);
        if (arg.Link && Html)
            text = "<a href=\"script:" + AddressText(*arg.Link) + "\">" + text + "</a>";
        if (arg.NotInRom)
            text += " (" + Escape(Text("3", "nicht im ROM")) + ")";
        if (arg.ClosesLoop)
            text += QString::fromUtf8(" ↻");
        return text;
    }

    QString Detail(const ScriptDetail& d) const {
        QString text = d.Kind == ScriptDetailKind::Text ? "\"" + Escape(d.Body) + "\"" : Escape(d.Body);
        if (d.Role)
            text = Escape(RoleText(*d.Role)) + ": " + text;
        if (!d.Ended)
            text += Comment(Text("9", "ohne Endmarke"));
        return Indent + text;
    }

    QString Heading(const DecodedScript& script, const std::map<uint32_t, QString>& labels) const {
        QString text = Text("1", "Skript %1").arg("0x" + Hex(script.Pointer, 8));
        const auto label = labels.find(script.Pointer);
        if (label != labels.end() && !label->second.isEmpty())
            text += " - " + label->second;
        if (script.InLoop)
            text += " (" + Text("2", "Schleife") + ")";
        text = Escape(text + ":");
        if (!Html)
            return text;
        const QString anchor =
            script.Offset >= 0 ? "<a name=\"" + AddressText(script.Offset) + "\"></a>" : QString();
        return anchor + "<b>" + text + "</b>";
    }

private:
    const UiText& T;
    const bool Html;
};
} // namespace

namespace ScriptListingText {

QString Format(const ScriptListing& listing, const UiText& texts, bool html,
               const std::map<uint32_t, QString>& labels) {
    const Writer w(texts, html);
    QStringList out;
    for (size_t s = 0; s < listing.Scripts.size(); ++s) {
        const DecodedScript& script = listing.Scripts[s];
        if (s > 0)
            out << QString();
        out << w.Heading(script, labels);
        if (script.End == ScriptEnd::NotInRom) {
            out << Indent + w.Escape(w.Text("8", "Die Adresse liegt nicht im ROM."));
            continue;
        }
        for (const ScriptLine& line : script.Lines) {
            QStringList args;
            for (const ScriptArg& arg : line.Args)
                args << w.Arg(arg);
            QString address = AddressText(line.Offset);
            if (html)
                address = "<span style=\"color:#777777\">" + address + "</span>";
            QString text = address + "  " + w.Escape(line.Command);
            if (!args.isEmpty())
                text += " " + args.join(", ");
            if (line.Note)
                text += w.Comment(w.NoteText(*line.Note));
            out << text;
            for (const ScriptDetail& d : line.Details)
                out << w.Detail(d);
        }
    }
    if (listing.Truncated)
        out << QString()
            << w.Escape(w.Text("15", "Mehr als %1 Skripte: die übrigen sind nicht aufgeführt.")
                            .arg(ScriptDecoder::MaxScripts));
    QString text = out.join('\n');
    return html ? "<pre>" + text + "</pre>" : text + "\n";
}

bool ParseLink(const QString& link, uint32_t& pointer) {
    if (!link.startsWith(QStringLiteral("script:0x")))
        return false;
    bool ok = false;
    pointer = link.mid(9).toUInt(&ok, 16);
    return ok;
}

} // namespace ScriptListingText
