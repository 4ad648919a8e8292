// LZ77: any bytes as a stream are decoded within the buffers; a stream that
// decodes whole is encoded again and must decode to the same bytes; any
// bytes encoded decode to themselves, and the two encoders (the editor's and
// the sample's) make the same stream of them.

#include "FuzzProgram.h"
#include "gfx/TCompDaten.h"
#include "rom/UiText.h"
#include "sample/Lz77Writer.h"

#include <algorithm>
#include <cstring>

namespace {
const UiText Texts;
constexpr int ReencodedPlain = 8192;

// One codec for all runs, as the program keeps one while it reads a
// tileset: decoding reads no more than InputSize bytes and writes the
// whole announced length, so nothing of an earlier run shows through.
TCompDaten& Codec() {
    static TCompDaten codec;
    return codec;
}

// Decodes stream; false unless it decodes whole.
bool Decode(const QByteArray& stream, QByteArray& plain) {
    TCompDaten& codec = Codec();
    const int count = int(std::min<qsizetype>(stream.size(), TCompDaten::CompressedAreaSize));
    std::memcpy(codec.Compressed.data(), stream.constData(), size_t(count));
    codec.InputSize = count;
    const TCompDaten::Result result = codec.Lz77Decompress(FuzzProgram::Get().Msg, Texts);
    if (codec.PlainSize < 0 || codec.PlainSize > TCompDaten::MaxPlain || codec.CompressedSize > count)
        FuzzFinding("the decoder reports sizes outside its buffers");
    plain = QByteArray(reinterpret_cast<const char*>(codec.Plain.data()), codec.PlainSize);
    return result == TCompDaten::Result::Complete;
}

QByteArray Encode(const QByteArray& plain) {
    TCompDaten& codec = Codec();
    std::memcpy(codec.Plain.data(), plain.constData(), size_t(plain.size()));
    codec.PlainSize = int(plain.size());
    codec.Lz77Compress();
    if (codec.CompressedSize < 4 || codec.CompressedSize > TCompDaten::CompressedCapacity)
        FuzzFinding("the encoder reports a size outside its buffer");
    return QByteArray(reinterpret_cast<const char*>(codec.Compressed.data()), codec.CompressedSize);
}

void ExpectRoundTrip(const QByteArray& plain, const QByteArray& stream, const char* what) {
    QByteArray back;
    if (!Decode(stream, back) || back != plain)
        FuzzFinding(what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QByteArray plain;
    // A short stream may announce 128 KiB; encoding that much on every run
    // would be most of the run, and two windows of the encoder show what
    // the encoder does with such data.
    if (Decode(input, plain) && plain.size() <= ReencodedPlain)
        ExpectRoundTrip(plain, Encode(plain), "a decoded stream encoded again decodes differently");
    const QByteArray bytes = input.left(TCompDaten::MaxPlain);
    const QByteArray stream = Encode(bytes);
    ExpectRoundTrip(bytes, stream, "the editor's encoder does not decode to its input");
    // Both encoders make the stream of the same full search of the window.
    if (Lz77Compress(bytes) != stream)
        FuzzFinding("the sample's encoder makes another stream than the editor's");
    ExpectRoundTrip(bytes, Lz77Literals(bytes), "the sample's literal stream does not decode to its input");
    return 0;
}
