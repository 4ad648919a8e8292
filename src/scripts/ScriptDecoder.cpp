#include "scripts/ScriptDecoder.h"

#include "scripts/HexDigits.h"
#include "scripts/ScriptImage.h"
#include "scripts/ScriptNames.h"
#include "scripts/ScriptText.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace {
constexpr int MaxMovementBytes = 1024;
constexpr int MaxListEntries = 512;
constexpr uint8_t MovementEnd = 0xFE;
constexpr int FirstVariable = 0x4000;
constexpr int PlayerId = 0xFF;
constexpr int CameraId = 0x7F;

QString WordText(uint32_t value) {
    return HexText(QLatin1String("0x"), value, 8);
}

QString VarText(int value) {
    return HexText(QLatin1String("VAR_0x"), uint32_t(value), 4);
}

QString ByteText(uint8_t value) {
    return HexText(QLatin1String("0x"), value, 2);
}

QString ConditionText(int value) {
    static const char* const Conditions[] = {"<", "==", ">", "<=", ">=", "!="};
    return value >= 0 && value < 6 ? QString(Conditions[value]) : QString::number(value);
}

// A list of movement bytes: runs of the same step are counted ("walk_up ×3").
ScriptDetail MovementDetail(const ScriptImage& image, RomOffset offset, const ScriptTables& tables) {
    ScriptDetail detail{ScriptDetailKind::Movement, std::nullopt, {}, false};
    QStringList steps;
    int previous = -1;
    int run = 0;
    const auto flush = [&] {
        if (run == 0)
            return;
        const QString& name = tables.Movements[size_t(previous)];
        const QString step = name.isEmpty() ? ByteText(uint8_t(previous)) : name;
        steps << (run > 1 ? step + QString::fromUtf8(" ×") + QString::number(run) : step);
    };
    for (int64_t i = offset; i < int64_t(offset) + MaxMovementBytes && image.Contains(i); ++i) {
        const int b = image.At(i);
        if (b == MovementEnd) {
            detail.Ended = true;
            break;
        }
        if (b != previous) {
            flush();
            previous = b;
            run = 0;
        }
        ++run;
    }
    flush();
    detail.Body = steps.join(", ");
    return detail;
}

// A mart's list of 16-bit numbers up to a 0.
ScriptDetail ListDetail(const ScriptImage& image, RomOffset offset, bool items, const ScriptNames& names) {
    ScriptDetail detail{ScriptDetailKind::Items, std::nullopt, {}, false};
    QStringList entries;
    for (int n = 0; n < MaxListEntries && image.Contains(int64_t(offset) + 2 * n, 2); ++n) {
        const int value = image.Half(int64_t(offset) + 2 * n);
        if (value == 0) {
            detail.Ended = true;
            break;
        }
        const QString name = items ? names.Item(value) : QString();
        entries << (name.isEmpty() ? QString::number(value) : name);
    }
    detail.Body = entries.join(", ");
    return detail;
}

class LineReader {
public:
    LineReader(const ScriptImage& image, const ScriptDecodeContext& context) : Image(image), C(context) {}

    // One command at offset into an empty line; length and end of the
    // script as it stands.
    void Read(ScriptLine& line, RomOffset offset, ScriptEnd& end, bool& stops) {
        line.Offset = offset;
        stops = false;
        const uint8_t opcode = Image.At(offset);
        const ScriptCommandInfo& info = C.Tables.Commands[opcode];
        if (!info.Known) {
            line.Command = QStringLiteral(".byte");
            line.Args.push_back({ByteText(opcode), std::nullopt, false});
            line.Length = 1;
            line.Note = ScriptNote::UnknownCommand;
            end = ScriptEnd::UnknownCommand;
            stops = true;
            return;
        }
        line.Command = info.Name;
        int length = info.Length;
        const BattleTypeInfo* battle = nullptr;
        if (info.Variable && Image.Contains(offset, info.Length)) {
            battle = &C.Tables.BattleType(Image.At(offset + 1));
            length += 4 * int(battle->Words.size());
        }
        if (!Image.Contains(offset, length)) {
            // The bytes that are there, as they are.
            line.Command = QStringLiteral(".byte");
            for (int64_t i = offset; Image.Contains(i); ++i)
                line.Args.push_back({ByteText(Image.At(i)), std::nullopt, false});
            line.Length = int(Image.ByteCount() - offset);
            line.Note = ScriptNote::RomEnd;
            end = ScriptEnd::RomEnd;
            stops = true;
            return;
        }
        line.Length = length;
        line.Args.reserve(info.Args.size() + (battle ? battle->Words.size() : 0));
        int64_t at = offset + 1;
        uint32_t previous = 0; // loadword's data index decides what its word is
        for (size_t i = 0; i < info.Args.size(); ++i) {
            const ScriptArgLayout& layout = info.Args[i];
            const uint32_t value = layout.Size == 4   ? Image.Word(at)
                                   : layout.Size == 2 ? Image.Half(at)
                                                      : Image.At(at);
            at += layout.Size;
            if (layout.Kind == ScriptArgKind::MapBank && i + 1 < info.Args.size() &&
                info.Args[i + 1].Kind == ScriptArgKind::MapNumber) {
                const int map = Image.At(at);
                at += 1;
                ++i;
                const QString name = C.Names.Map(int(value), map);
                line.Args.push_back({QString::number(value) + "." + QString::number(map) +
                                         (name.isEmpty() ? QString() : " " + name),
                                     std::nullopt, false});
                continue;
            }
            line.Args.push_back(Arg(layout, value, info, i > 0 && previous == 0, line));
            previous = value;
        }
        if (battle)
            for (const BattleWord word : battle->Words) {
                const uint32_t value = Image.Word(at);
                at += 4;
                if (word == BattleWord::Script)
                    line.Args.push_back(ScriptArgAt(value));
                else
                    line.Args.push_back(TextArg(value, word, line));
            }
        if (info.Stop == ScriptCommandStop::End) {
            end = ScriptEnd::Command;
            stops = true;
        } else if (info.Stop == ScriptCommandStop::Warp) {
            end = ScriptEnd::Warp;
            stops = true;
        }
    }

    ScriptArg ScriptArgAt(uint32_t pointer) const {
        const std::optional<RomOffset> target = Image.OffsetOf(pointer);
        return {WordText(pointer), target, !target};
    }

private:
    ScriptArg TextArg(uint32_t pointer, std::optional<BattleWord> role, ScriptLine& line) {
        const std::optional<RomOffset> target = Image.OffsetOf(pointer);
        if (target) {
            auto text = Texts.find(*target);
            if (text == Texts.end())
                text = Texts.emplace(*target, DecodeScriptText(Image, *target, C.Chars, C.Tables)).first;
            line.Details.push_back({ScriptDetailKind::Text, role, text->second.Text, text->second.Ended});
        }
        // A zero word means the text loaded before it: no pointer at all.
        if (pointer == 0 && !role)
            line.Note = ScriptNote::LoadedText;
        return {WordText(pointer), std::nullopt, !target && pointer != 0};
    }

    ScriptArg Arg(const ScriptArgLayout& layout, uint32_t value, const ScriptCommandInfo& info,
                  bool dataIndexZero, ScriptLine& line) {
        const int v = int(value);
        if (layout.VarOrValue && v >= FirstVariable)
            return {VarText(v), std::nullopt, false};
        switch (layout.Kind) {
        case ScriptArgKind::Condition:
            return {ConditionText(v), std::nullopt, false};
        case ScriptArgKind::Script:
            return ScriptArgAt(value);
        case ScriptArgKind::Text:
            return TextArg(value, std::nullopt, line);
        case ScriptArgKind::TextOrData:
            if (dataIndexZero)
                return TextArg(value, std::nullopt, line);
            return {WordText(value), std::nullopt, false};
        case ScriptArgKind::Movement:
        case ScriptArgKind::MartList: {
            const std::optional<RomOffset> target = Image.OffsetOf(value);
            if (target && layout.Kind == ScriptArgKind::Movement) {
                auto movement = Movements.find(*target);
                if (movement == Movements.end())
                    movement = Movements.emplace(*target, MovementDetail(Image, *target, C.Tables)).first;
                line.Details.push_back(movement->second);
            } else if (target) {
                line.Details.push_back(
                    ListDetail(Image, *target, !info.Name.contains(QStringLiteral("decoration")), C.Names));
            }
            return {WordText(value), std::nullopt, !target};
        }
        case ScriptArgKind::Pointer:
            return {WordText(value), std::nullopt, false};
        case ScriptArgKind::Flag:
            return {"FLAG_0x" + QString::number(v, 16).toUpper(), std::nullopt, false};
        case ScriptArgKind::Var:
            return {VarText(v), std::nullopt, false};
        case ScriptArgKind::Item:
        case ScriptArgKind::Species: {
            const QString name = layout.Kind == ScriptArgKind::Item ? C.Names.Item(v) : C.Names.Species(v);
            return {name.isEmpty() ? QString::number(v) : name, std::nullopt, false};
        }
        case ScriptArgKind::Std: {
            ScriptArg arg{v < C.Tables.StdNames.size() ? C.Tables.StdNames[v] : QString::number(v),
                          std::nullopt, false};
            if (C.StdTable && v < C.Tables.StdNames.size() && Image.Contains(int64_t(*C.StdTable) + 4 * v, 4))
                arg.Link = Image.OffsetOf(Image.Word(int64_t(*C.StdTable) + 4 * v));
            return arg;
        }
        case ScriptArgKind::StringVar:
            return {v < 3 ? "STR_VAR_" + QString::number(v + 1) : QString::number(v), std::nullopt, false};
        case ScriptArgKind::BattleType:
            return {v < int(C.Tables.BattleTypes.size()) && !C.Tables.BattleTypes[size_t(v)].Name.isEmpty()
                        ? C.Tables.BattleTypes[size_t(v)].Name
                        : QString::number(v),
                    std::nullopt, false};
        case ScriptArgKind::LocalId:
            if (v == PlayerId || v == CameraId)
                return {v == PlayerId ? QStringLiteral("PLAYER") : QStringLiteral("CAMERA"), std::nullopt,
                        false};
            break;
        case ScriptArgKind::MapBank:
        case ScriptArgKind::MapNumber:
        case ScriptArgKind::Number:
            break;
        }
        return {layout.Size == 4 ? WordText(value) : QString::number(v), std::nullopt, false};
    }

    const ScriptImage& Image;
    const ScriptDecodeContext& C;
    // Texts and movements are read once per listing: the lines of scripts
    // that share bytes (a branch into the middle of another) and commands
    // that show the same text share them.
    std::unordered_map<RomOffset, DecodedText> Texts;
    std::unordered_map<RomOffset, ScriptDetail> Movements;
};

// Tarjan's strongly connected components over the scripts' branches: a
// script is in a loop when its component has more than one script or it
// branches to itself.
std::vector<int> Components(const std::vector<std::vector<int>>& edges) {
    const int n = int(edges.size());
    std::vector<int> index(size_t(n), -1), low(size_t(n), 0), component(size_t(n), -1);
    std::vector<bool> onStack(size_t(n), false);
    std::vector<int> stack;
    int counter = 0, components = 0;
    // Iterative, so that a long chain of scripts cannot exhaust the stack.
    struct Frame {
        int Node;
        size_t Next;
    };
    for (int root = 0; root < n; ++root) {
        if (index[size_t(root)] >= 0)
            continue;
        std::vector<Frame> frames{{root, 0}};
        index[size_t(root)] = low[size_t(root)] = counter++;
        stack.push_back(root);
        onStack[size_t(root)] = true;
        while (!frames.empty()) {
            Frame& f = frames.back();
            const std::vector<int>& out = edges[size_t(f.Node)];
            if (f.Next < out.size()) {
                const int w = out[f.Next++];
                if (index[size_t(w)] < 0) {
                    index[size_t(w)] = low[size_t(w)] = counter++;
                    stack.push_back(w);
                    onStack[size_t(w)] = true;
                    frames.push_back({w, 0});
                } else if (onStack[size_t(w)]) {
                    low[size_t(f.Node)] = std::min(low[size_t(f.Node)], index[size_t(w)]);
                }
                continue;
            }
            const int v = f.Node;
            frames.pop_back();
            if (!frames.empty())
                low[size_t(frames.back().Node)] = std::min(low[size_t(frames.back().Node)], low[size_t(v)]);
            if (low[size_t(v)] == index[size_t(v)]) {
                int w = -1;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[size_t(w)] = false;
                    component[size_t(w)] = components;
                } while (w != v);
                ++components;
            }
        }
    }
    return component;
}

void MarkLoops(ScriptListing& listing) {
    std::map<RomOffset, int> byOffset;
    for (size_t i = 0; i < listing.Scripts.size(); ++i)
        if (listing.Scripts[i].Offset >= 0)
            byOffset.emplace(listing.Scripts[i].Offset, int(i));
    std::vector<std::vector<int>> edges(listing.Scripts.size());
    for (size_t i = 0; i < listing.Scripts.size(); ++i)
        for (const ScriptLine& line : listing.Scripts[i].Lines)
            for (const ScriptArg& arg : line.Args)
                if (arg.Link)
                    if (const auto found = byOffset.find(*arg.Link); found != byOffset.end())
                        edges[i].push_back(found->second);
    const std::vector<int> component = Components(edges);
    std::map<int, int> sizes;
    for (const int c : component)
        ++sizes[c];
    for (size_t i = 0; i < listing.Scripts.size(); ++i) {
        DecodedScript& script = listing.Scripts[i];
        for (ScriptLine& line : script.Lines)
            for (ScriptArg& arg : line.Args) {
                if (!arg.Link)
                    continue;
                const auto found = byOffset.find(*arg.Link);
                if (found != byOffset.end() && component[size_t(found->second)] == component[i]) {
                    arg.ClosesLoop = true;
                    script.InLoop = true;
                }
            }
        if (sizes[component[i]] > 1)
            script.InLoop = true;
    }
}

// The script at pointer, read by the listing's reader.
DecodedScript Decode(LineReader& reader, const ScriptImage& image, uint32_t pointer) {
    DecodedScript script;
    script.Pointer = pointer;
    const std::optional<RomOffset> start = image.OffsetOf(pointer);
    if (!start) {
        script.End = ScriptEnd::NotInRom;
        return script;
    }
    script.Offset = *start;
    // Room for the lines of most scripts at once.
    script.Lines.reserve(8);
    int64_t at = *start;
    bool afterWarp = false;
    for (;;) {
        if (!image.Contains(at)) {
            script.End = ScriptEnd::RomEnd;
            if (!script.Lines.empty() && !script.Lines.back().Note)
                script.Lines.back().Note = ScriptNote::RomEnd;
            break;
        }
        if (at - *start >= ScriptDecoder::MaxScriptBytes) {
            script.End = ScriptEnd::SizeLimit;
            script.Lines.back().Note = ScriptNote::SizeLimit;
            break;
        }
        ScriptEnd end = ScriptEnd::Command;
        bool stops = false;
        ScriptLine& line = script.Lines.emplace_back();
        reader.Read(line, RomOffset(at), end, stops);
        // The waitstate that follows a warp in the games' data still belongs to it.
        if (afterWarp && !(line.Command == QLatin1String("waitstate") && !stops)) {
            script.Lines.pop_back();
            script.Lines.back().Note = ScriptNote::AfterWarp;
            script.End = ScriptEnd::Warp;
            break;
        }
        at += line.Length;
        if (afterWarp) {
            script.Lines.back().Note = ScriptNote::AfterWarp;
            script.End = ScriptEnd::Warp;
            break;
        }
        if (stops && end == ScriptEnd::Warp) {
            afterWarp = true;
            if (!image.Contains(at)) {
                script.Lines.back().Note = ScriptNote::AfterWarp;
                script.End = ScriptEnd::Warp;
                break;
            }
            continue;
        }
        if (stops) {
            script.End = end;
            break;
        }
    }
    return script;
}
} // namespace

namespace ScriptDecoder {

DecodedScript DecodeScript(const ScriptImage& image, const ScriptDecodeContext& context, uint32_t pointer) {
    LineReader reader(image, context);
    return Decode(reader, image, pointer);
}

ScriptListing DecodeScripts(const ScriptImage& image, const ScriptDecodeContext& context,
                            const std::vector<uint32_t>& pointers, bool follow) {
    ScriptListing listing;
    LineReader reader(image, context);
    if (!follow) {
        for (const uint32_t p : pointers)
            listing.Scripts.push_back(Decode(reader, image, p));
        MarkLoops(listing);
        return listing;
    }
    // A script is known by its offset (the image is seen at more than one
    // address), a pointer outside the image by itself.
    const auto key = [&image](uint32_t p) {
        const std::optional<RomOffset> offset = image.OffsetOf(p);
        return offset ? int64_t(*offset) : -1 - int64_t(p);
    };
    std::set<int64_t> seen;
    std::vector<uint32_t> pending(pointers.rbegin(), pointers.rend());
    size_t lines = 0;
    while (!pending.empty()) {
        const uint32_t p = pending.back();
        pending.pop_back();
        if (!seen.insert(key(p)).second)
            continue;
        if (int(listing.Scripts.size()) == MaxScripts) {
            listing.Cut = ListingCut::Scripts;
            break;
        }
        if (lines >= MaxListingLines) {
            listing.Cut = ListingCut::Lines;
            break;
        }
        listing.Scripts.push_back(Decode(reader, image, p));
        lines += listing.Scripts.back().Lines.size();
        for (const ScriptLine& line : listing.Scripts.back().Lines)
            for (const ScriptArg& arg : line.Args)
                if (arg.Link)
                    pending.push_back(ScriptImage::PointerTo(*arg.Link));
    }
    // Pointers outside the image first (they have no address in it), then by address.
    std::stable_sort(listing.Scripts.begin(), listing.Scripts.end(),
                     [](const DecodedScript& a, const DecodedScript& b) { return a.Offset < b.Offset; });
    MarkLoops(listing);
    return listing;
}

} // namespace ScriptDecoder
