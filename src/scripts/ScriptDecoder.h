#pragma once

#include "rom/RomTypes.h"
#include "scripts/ScriptTables.h"

#include <QString>
#include <optional>
#include <vector>

class CharTable;
class ScriptImage;
class ScriptNames;

// Why a line or a script has something to say beyond its bytes.
enum class ScriptNote {
    UnknownCommand, // a byte the family has no command for: the engine stops there
    RomEnd,         // the image ends inside or right after the script
    SizeLimit,      // decoding stopped after MaxScriptBytes
    AfterWarp,      // the map change drops the script: the bytes after it are not run
    LoadedText,     // a text word of 0: the text that loadword 0 put into the script's first slot
};

struct ScriptArg {
    QString Text;
    // A branch: the file offset of the script it leads to.
    std::optional<RomOffset> Link;
    // A pointer word that does not lead into the image (RAM, 0, past the end).
    bool NotInRom = false;
    // The branch leads back into a loop: its target reaches this script again.
    bool ClosesLoop = false;
};

enum class ScriptDetailKind { Text, Movement, Items };

// What a command's pointer leads to, printed under the command.
struct ScriptDetail {
    ScriptDetailKind Kind = ScriptDetailKind::Text;
    std::optional<BattleWord> Role; // the trainer battle's texts say which one they are
    QString Body;
    bool Ended = true; // the text or list has its end mark
};

struct ScriptLine {
    RomOffset Offset = 0;
    int Length = 0;
    QString Command; // the command's name, or ".byte" for a byte of no command
    std::vector<ScriptArg> Args;
    std::vector<ScriptDetail> Details;
    std::optional<ScriptNote> Note;
};

enum class ScriptEnd {
    Command,        // a command after which the script cannot go on (end, return, goto ...)
    Warp,           // a warp (and the waitstate after it)
    UnknownCommand, // the engine stops at the byte
    RomEnd,         // the image ends
    SizeLimit,
    NotInRom, // the address itself does not lead into the image
};

struct DecodedScript {
    uint32_t Pointer = 0;  // as asked for
    RomOffset Offset = -1; // -1 when the pointer is not in the image
    std::vector<ScriptLine> Lines;
    ScriptEnd End = ScriptEnd::Command;
    // Part of a loop: it can reach itself through the branches listed.
    bool InLoop = false;
};

// Where following branches stopped before every script reached was listed.
enum class ListingCut {
    None,
    Scripts, // more scripts were reached than MaxScripts
    Lines,   // the scripts listed hold MaxListingLines lines or more
};

struct ScriptListing {
    std::vector<DecodedScript> Scripts; // the asked ones first; with follow, all in address order
    ListingCut Cut = ListingCut::None;
};

// Everything the decoder reads besides the image. Names default to numbers.
struct ScriptDecodeContext {
    const ScriptTables& Tables;
    const CharTable& Chars;
    const ScriptNames& Names;
    // The std script table (entries of 4-byte pointers), when it was found:
    // std calls then lead to their scripts.
    std::optional<RomOffset> StdTable;
};

namespace ScriptDecoder {
// A script stops at the latest after this many bytes.
constexpr int MaxScriptBytes = 64 * 1024;
// Following branches stops after this many scripts, or before the next
// script once those listed hold MaxListingLines lines: branches into the
// middle of one long run of bytes each list it anew from there, which a
// damaged ROM can make billions of lines.
constexpr int MaxScripts = 4096;
constexpr int MaxListingLines = MaxScriptBytes;

// Decodes the script a game pointer leads to, one command a line, as the
// engine runs it from there: up to a command that ends it, a warp, a byte of
// no command, the end of the image or MaxScriptBytes. Reads only inside the
// image, whatever the bytes are.
DecodedScript DecodeScript(const ScriptImage& image, const ScriptDecodeContext& context, uint32_t pointer);

// The scripts at pointers and, with follow, every script their branches
// reach, each once, in address order, with loops marked.
ScriptListing DecodeScripts(const ScriptImage& image, const ScriptDecodeContext& context,
                            const std::vector<uint32_t>& pointers, bool follow);
} // namespace ScriptDecoder
