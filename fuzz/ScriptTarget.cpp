// The script decoder on any bytes at any address: the input's bytes are the
// image, seen at 0x08000000, and the scripts at the pointers it names are
// decoded (following their branches or not) with the family's tables and
// written out as the viewer and the command line show them. The std script
// table is looked for through a command table the input places, too.
//
// Input: image (1 byte: the family's tables and names), what to do (1 byte:
// bit 0 follow branches, bit 1 the pointers are offsets into the bytes,
// bits 2-3 the number of pointers less one, bit 4 the listing written as
// HTML rather than as text), the pointers (4 bytes each), the place of the
// command table (4 bytes), the bytes.

#include "FuzzImages.h"
#include "rom/UiText.h"
#include "scripts/RomScripts.h"
#include "scripts/ScriptListingText.h"

#include <map>
#include <memory>
#include <set>

namespace {
// The decoding context of each image's session: its tables, characters and
// names. Made at the first run of that image.
const RomScripts& ScriptsOf(const FuzzImage& image) {
    static std::map<const FuzzImage*, std::unique_ptr<RomScripts>> made;
    std::unique_ptr<RomScripts>& scripts = made[&image];
    if (!scripts) {
        scripts = std::make_unique<RomScripts>(LoadedImage(image));
        if (!scripts->HasTables())
            FuzzFinding("the script tables of a builder image do not load");
    }
    return *scripts;
}

uint32_t Word(FuzzInput& in) {
    const uint32_t low = in.Word();
    return low | uint32_t(in.Word()) << 16;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const RomScripts& scripts = ScriptsOf(PickImage(in));
    const uint8_t what = in.Byte();
    std::vector<uint32_t> pointers;
    for (int i = 0; i <= (what >> 2 & 3); ++i)
        pointers.push_back(Word(in));
    const uint32_t commandTable = Word(in);
    const QByteArray bytes = in.Rest();
    const ScriptImage image(bytes);
    if (what & 2)
        for (uint32_t& p : pointers)
            p = ScriptImage::CartridgeStart + (bytes.isEmpty() ? p : p % uint32_t(bytes.size()));

    ScriptDecodeContext context = scripts.Context();
    context.StdTable = FindStdScriptTable(image, RomOffset(commandTable % 0x02000000u),
                                          int(scripts.Context().Tables.StdNames.size()));
    if (context.StdTable && !image.Contains(*context.StdTable))
        FuzzFinding("the std table found lies outside the image");
    const ScriptListing listing = ScriptDecoder::DecodeScripts(image, context, pointers, what & 1);
    if (listing.Scripts.size() < std::set<uint32_t>(pointers.begin(), pointers.end()).size() &&
        listing.Cut == ListingCut::None)
        FuzzFinding("a script asked for is missing from the listing");
    for (const DecodedScript& script : listing.Scripts)
        for (const ScriptLine& line : script.Lines)
            if (!image.Contains(line.Offset, line.Length))
                FuzzFinding("a decoded line lies outside the image");
    static const UiText texts;
    ScriptListingText::Format(listing, texts, what & 16);
    return 0;
}
