/*
 * Moves palettes between the 256 colours in memory, the 16-bit colours in the ROM and four file
 * formats. Every transfer works on an inclusive range of 16-colour palettes. LoadFromFile and
 * SaveToFile pick the format by the path's ending, and the dialog methods ask for a name and then
 * call them. Most failures show a message and return false, but the .gpl branches can also throw;
 * Reporting catches that for the dialogs, while a direct caller has to do so itself.
 */
#include "gfx/TPalette.h"

#include "app/Session.h"
#include "rom/Errors.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr int ColorsPerPalette = 16;
constexpr int BytesPerRomPalette = 32;

// Both ends are inclusive. This check keeps every colour index at or below 15 * 16 + 15 = 255 and
// every ROM transfer within the 512 bytes of the raw buffers.
bool ValidRange(int first, int last) {
    return first >= 0 && last <= 15 && first <= last;
}

QString CannotOpenText() {
    return QStringLiteral("TolbrekError(11): The File could not be open.");
}

enum class PaletteFormat { Pal, Act, Gpl, Tpl, Unknown };

// Only the exact lower-case endings count; ".PAL" is not ours.
PaletteFormat FormatOf(const QString& path) {
    const QString ending = path.right(4);
    if (ending == ".pal")
        return PaletteFormat::Pal;
    if (ending == ".act")
        return PaletteFormat::Act;
    if (ending == ".gpl")
        return PaletteFormat::Gpl;
    if (ending == ".tpl")
        return PaletteFormat::Tpl;
    return PaletteFormat::Unknown;
}

// The message is shown here, so callers only pass the false on.
bool ReadWholeFile(Session& s, const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        s.Msg.ShowError(CannotOpenText());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Three bytes per colour, red first. A file that ends early leaves the
// colours it does not hold as they were.
void ReadRgbTriples(TPalette& pal, const QByteArray& bytes, int start, int first, int last) {
    // Read as unsigned, because a plain char may be signed and would turn 0xF8 negative.
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The file's first colour goes to palette first, so loading into palette 5 takes the start of
    // the file, not its sixth palette.
    int pos = start;
    for (int p = first; p <= last; ++p)
        for (int c = 0; c < ColorsPerPalette; ++c, pos += 3) {
            // Only whole triples count: 50 bytes give 16 colours and the last two bytes are
            // ignored.
            if (pos + 3 > bytes.size())
                return;
            pal.Colors[p * ColorsPerPalette + c] = MakeRgb(b[pos], b[pos + 1], b[pos + 2]);
        }
}

// The result has 16 * 16 * 3 = 768 bytes; a single palette fills the first 48. ReadRgbTriples
// reads from the start as well, so a saved range loads back into any range of the same length.
QByteArray RgbTriples(const TPalette& pal, int first, int last) {
    // Always a full set of 16 palettes: the range first, zero bytes after it.
    QByteArray bytes(16 * ColorsPerPalette * 3, '\0');
    int pos = 0;
    for (int p = first; p <= last; ++p)
        for (int c = 0; c < ColorsPerPalette; ++c) {
            const RgbColor color = pal.Colors[p * ColorsPerPalette + c];
            bytes[pos++] = static_cast<char>(RgbRed(color));
            bytes[pos++] = static_cast<char>(RgbGreen(color));
            bytes[pos++] = static_cast<char>(RgbBlue(color));
        }
    return bytes;
}

bool WriteNewFile(Session& s, const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    // A write that takes fewer bytes than given counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        s.Msg.ShowError(s.Texts("Allgemein", "47", "Fehler beim Speichern der Datei."));
        return false;
    }
    return true;
}

QByteArray StripLineEnd(QByteArray line) {
    // Handles lines ending in CR LF as well as in LF alone.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// The line as the platform's integer parser reads it: leading blanks are
// allowed, anything else that is not a decimal number is a conversion error.
int ParseGplLine(const QByteArray& line) {
    int start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    const QByteArray digits = line.mid(start);
    bool ok = false;
    const int value = digits.toInt(&ok, 10);
    // Qt's toInt accepts blanks around a number, so the test for a blank is what refuses one
    // behind the digits. An empty line fails too, and that is what readLine gives past the end of
    // the file, so a file with too few colours throws.
    if (!ok || digits.isEmpty() || digits.contains(' '))
        throw ConversionError(
            ("'" + QString::fromLatin1(line) + "' is not a valid integer value").toStdString());
    return value;
}
} // namespace

// Each 5-bit part is multiplied by 8, so 31 becomes 248 and 0x7FFF becomes 0xF8F8F8. Red ends in
// the lowest byte, and bit 15 is dropped.
RgbColor TPalette::GbaToColor(GbaColor g) {
    const uint32_t red = (g & 0x1Fu) * 8;
    const uint32_t green = ((g & 0x3E0u) >> 5) * 8;
    const uint32_t blue = ((g & 0x7C00u) >> 10) * 8;
    return red | (green << 8) | (blue << 16);
}

// The low three bits of each part are lost: 255 and 248 both give 31. A colour made by GbaToColor
// therefore survives the way back, while 255 returns as 248. Byte 3 is ignored and bit 15 of the
// result is 0.
GbaColor TPalette::ColorToGba(RgbColor c) {
    const uint32_t red = (c & 0xFFu) >> 3;
    const uint32_t green = ((c >> 8) & 0xFFu) >> 3;
    const uint32_t blue = ((c >> 16) & 0xFFu) >> 3;
    return static_cast<GbaColor>(red | (green << 5) | (blue << 10));
}

void TPalette::ReadFromRom(TRom& rom, RomOffset base, int first, int last) {
    if (!ValidRange(first, last))
        return;
    const int count = (last - first + 1) * BytesPerRomPalette;
    // base is the address of palette 0, so palettes 2 to 3 are 64 bytes read from base + 64.
    const RomOffset at = base + first * BytesPerRomPalette;
    // A refused read has shown its message; the colours then stay as they were.
    if (!rom.CheckReadStart(at) || !rom.CheckReadEnd(int64_t(at) + count))
        return;
    uint8_t raw[16 * BytesPerRomPalette];
    rom.ReadBlock(at, raw, count);
    for (int i = 0; i < count / 2; ++i)
        Colors[first * ColorsPerPalette + i] =
            GbaToColor(static_cast<GbaColor>(raw[2 * i] | (raw[2 * i + 1] << 8)));
}

// Here offset is the address of the first wanted palette itself and is not moved on by first; the
// colours still land in palettes first to last.
void TPalette::ReadFromRomAt(TRom& rom, RomOffset offset, int first, int last) {
    if (!ValidRange(first, last))
        return;
    const int count = (last - first + 1) * BytesPerRomPalette;
    // The end is summed in 64 bits so that a large offset cannot overflow before it is checked.
    if (!rom.CheckReadStart(offset) || !rom.CheckReadEnd(int64_t(offset) + count))
        return;
    uint8_t raw[16 * BytesPerRomPalette];
    rom.ReadArray(offset, raw, sizeof raw, count);
    for (int i = 0; i < count / 2; ++i)
        Colors[first * ColorsPerPalette + i] =
            GbaToColor(static_cast<GbaColor>(raw[2 * i] | (raw[2 * i + 1] << 8)));
}

void TPalette::WriteToRom(TRom& rom, RomOffset base, int first, int last) const {
    if (!ValidRange(first, last))
        return;
    const int count = (last - first + 1) * BytesPerRomPalette;
    uint8_t raw[16 * BytesPerRomPalette];
    // All colours are converted before the ROM is touched, so the range goes out in one write.
    for (int i = 0; i < count / 2; ++i) {
        const GbaColor g = ColorToGba(Colors[first * ColorsPerPalette + i]);
        // Low byte first, as the read methods expect: pure blue, 0x7C00, is stored as 00 7C.
        raw[2 * i] = static_cast<uint8_t>(g & 0xFF);
        raw[2 * i + 1] = static_cast<uint8_t>(g >> 8);
    }
    rom.WriteBlock(raw, base + first * BytesPerRomPalette, count);
}

bool TPalette::LoadFromFile(Session& s, const QString& path, int first, int last) {
    // An invalid range is refused without a message.
    if (!ValidRange(first, last))
        return false;
    const PaletteFormat format = FormatOf(path);
    switch (format) {
    case PaletteFormat::Pal: {
        QByteArray bytes;
        if (!ReadWholeFile(s, path, bytes))
            return false;
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
        // As in ReadRgbTriples, the file is read from its start whichever palettes are wanted.
        int pos = 0;
        for (int i = first * ColorsPerPalette; i < (last + 1) * ColorsPerPalette; ++i, pos += 4) {
            // A short file is no error: the colours it lacks keep their values and the load still
            // returns true.
            if (pos + 4 > bytes.size())
                break;
            // Stored as the editor keeps it in memory, byte 3 included.
            Colors[i] = uint32_t(b[pos]) | (uint32_t(b[pos + 1]) << 8) | (uint32_t(b[pos + 2]) << 16) |
                        (uint32_t(b[pos + 3]) << 24);
        }
        return true;
    }
    case PaletteFormat::Act: {
        QByteArray bytes;
        if (!ReadWholeFile(s, path, bytes))
            return false;
        ReadRgbTriples(*this, bytes, 0, first, last);
        return true;
    }
    case PaletteFormat::Tpl: {
        QByteArray bytes;
        if (!ReadWholeFile(s, path, bytes))
            return false;
        // Only the three letters are checked. The fourth byte is skipped unseen, as the colours
        // start at byte 4.
        if (!bytes.startsWith("TLP")) {
            s.Msg.ShowError(s.Texts("Allgemein", "103", "Error in Paletten Datei."));
            return false;
        }
        ReadRgbTriples(*this, bytes, 4, first, last);
        return true;
    }
    case PaletteFormat::Gpl: {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw RomIoError(("The file \"" + path + "\" could not be opened.").toStdString());
        // The first line has to match exactly once its line end is gone; blanks around it make the
        // file invalid.
        if (StripLineEnd(file.readLine()) != "[APE Palette]") {
            s.Msg.ShowError(s.Texts("Allgemein", "103", "Error in Paletten Datei."));
            return false;
        }
        // Colours are set as they are read: a bad line stops the load, and
        // what came before it stays.
        for (int i = first * ColorsPerPalette; i < (last + 1) * ColorsPerPalette; ++i) {
            const uint32_t v = static_cast<uint32_t>(ParseGplLine(StripLineEnd(file.readLine())));
            // The file holds each colour with its two bytes swapped: 7936 is 0x1F00, which becomes
            // 0x001F, full red. Bits above the lower 16 are ignored.
            const GbaColor g = static_cast<GbaColor>(((v & 0xFF) << 8) | ((v >> 8) & 0xFF));
            Colors[i] = GbaToColor(g);
        }
        return true;
    }
    case PaletteFormat::Unknown:
        break;
    }
    s.Msg.ShowError(s.Texts("Allgemein", "102", "Format nicht unterstützt."));
    return false;
}

bool TPalette::SaveToFile(Session& s, const QString& path, int first, int last) const {
    if (!ValidRange(first, last))
        return false;
    switch (FormatOf(path)) {
    case PaletteFormat::Pal: {
        // Unlike the .act and .tpl formats this holds just the chosen range: 64 bytes for one
        // palette, 1024 for all. The lowest byte comes first, the order in which LoadFromFile puts
        // them together.
        QByteArray bytes;
        for (int i = first * ColorsPerPalette; i < (last + 1) * ColorsPerPalette; ++i)
            for (int k = 0; k < 4; ++k)
                bytes.append(static_cast<char>((Colors[i] >> (8 * k)) & 0xFF));
        return WriteNewFile(s, path, bytes);
    }
    case PaletteFormat::Act:
        return WriteNewFile(s, path, RgbTriples(*this, first, last));
    case PaletteFormat::Tpl:
        // The length of 4 takes in the literal's closing zero byte, which makes up the four-byte
        // header that loading skips. The file is always 772 bytes long.
        return WriteNewFile(s, path, QByteArray("TLP", 4) + RgbTriples(*this, first, last));
    case PaletteFormat::Gpl: {
        QByteArray text = "[APE Palette]\r\n";
        for (int i = first * ColorsPerPalette; i < (last + 1) * ColorsPerPalette; ++i) {
            const GbaColor g = ColorToGba(Colors[i]);
            // The same swap as in loading: 0x001F is written as 7936.
            const int swapped = ((g & 0xFF) << 8) | (g >> 8);
            // ParseGplLine skips the leading blank and StripLineEnd removes the CR LF, so these
            // lines load back.
            text += " " + QByteArray::number(swapped) + "\r\n";
        }
        QFile file(path);
        // This failure is thrown, not shown, unlike those of WriteNewFile.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            throw RomIoError(("The file \"" + path + "\" could not be written.").toStdString());
        return true;
    }
    case PaletteFormat::Unknown:
        break;
    }
    s.Msg.ShowError(s.Texts("Allgemein", "102", "Format nicht unterstützt."));
    return false;
}

const QString& TPalette::FileFilter() {
    // Built once and kept for the whole run, so the returned reference stays valid. The last entry
    // lets the user pick any file; endings FormatOf does not know are then reported as
    // unsupported.
    static const QString filter =
        "Tolbrek Tileset Palette (*.pal)|*.pal|Adobe Color Table (*.act)|*.act|Tile "
        "Layer Pro Palette (*.tpl)|*.tpl|APE Palette (*.gpl)|*.gpl|Alle Dateien "
        "(*.*)|*.*";
    return filter;
}

namespace {
QString PresetName(int number) {
    // The number -1 stands for all sixteen palettes and suggests no name; 5 suggests "Pal5".
    return number == -1 ? QString() : "Pal" + QString::number(number);
}

// The dialogs' default extension: a name typed without one gets ".pal".
QString WithDefaultExtension(const QString& name) {
    // "sky" becomes "sky.pal", but "sky.txt" stays as it is and is later refused as unsupported.
    return QFileInfo(name).suffix().isEmpty() ? name + ".pal" : name;
}

// The dialogs are where the user starts a palette transfer, so they are also
// where the file layer's exceptions turn into a message box.
template <typename Action> bool Reporting(Session& s, Action action) {
    // The action has to run inside this try block, which is why callers pass a lambda and not a
    // finished result. Whatever derives from std::exception ends as a message and false.
    try {
        return action();
    } catch (const std::exception& e) {
        s.Msg.ShowError(QString::fromStdString(e.what()));
        return false;
    }
}
} // namespace

bool TPalette::LoadWithDialog(Session& s, int number) {
    if (number < -1 || number > 15)
        return false;
    const QString name = s.Ask.OpenFileName(PresetName(number), FileFilter());
    // An empty name ends the load quietly, without a message.
    if (name.isEmpty())
        return false;
    const int first = number == -1 ? 0 : number;
    const int last = number == -1 ? 15 : number;
    // The ending is added before LoadFromFile sees the name, since a name without one would count
    // as an unknown format.
    return Reporting(s, [&] { return LoadFromFile(s, WithDefaultExtension(name), first, last); });
}

bool TPalette::SaveWithDialog(Session& s, int number) const {
    if (number < -1 || number > 15)
        return false;
    const QString name = s.Ask.SaveFileName(PresetName(number), FileFilter());
    if (name.isEmpty())
        return false;
    // The number was checked above, so the range is valid: one palette, or 0 to 15 for -1.
    const int first = number == -1 ? 0 : number;
    const int last = number == -1 ? 15 : number;
    return Reporting(s, [&] { return SaveToFile(s, WithDefaultExtension(name), first, last); });
}
