#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class IniFile;
class ProfileReader;

// The game's character set: the text of each of the 256 byte values. Game
// texts end with the byte 0xFF; every other byte stands for its text, which
// may be empty (an unknown byte) or longer than one character.
//
// Two bytes start codes that the game's text printer reads together with the
// bytes after them, and decoding reads them the same way: 0xFC and a code
// byte with the code's argument bytes (colours, pauses, sounds, the end of a
// name part) print nothing; 0xFD and one byte print a placeholder, text the
// game fills in (the villain team's name of Ruby or Sapphire, for instance).
class CharTable {
public:
    static constexpr uint8_t Terminator = 0xFF;
    static constexpr uint8_t ControlCode = 0xFC;
    static constexpr uint8_t Placeholder = 0xFD;

    struct EncodeResult {
        QByteArray Bytes; // the game bytes, without a terminator
        int Count = 0;    // Bytes.size(), kept for callers that count
        QString Encoded;  // the text the bytes stand for
        QString Pending;  // the tail of the input that forms no table entry
    };

    const QString& operator[](int byte) const { return Texts[static_cast<uint8_t>(byte)]; }
    void Set(int byte, const QString& text) { Texts[static_cast<uint8_t>(byte)] = text; }
    void Clear();
    // The text the game prints for placeholder 0xFD id. Placeholders without
    // a text (the player's name, variables) show as "[FD id]", two hex digits.
    void SetPlaceholder(int id, const QString& text) { Placeholders[static_cast<uint8_t>(id)] = text; }
    QString PlaceholderText(int id) const;
    // How many argument bytes follow the code byte of 0xFC code.
    static int ControlCodeArguments(int code);

    // Fills the table from section "Table" (keys "00" to "FF") of an ini file.
    // The ini layer reads a value in double quotes without them, which is how
    // a text with blanks at its ends (the blank itself: 00=" ") is written.
    void Load(const IniFile& tableFile);

    // The text of game bytes up to the first 0xFF (or the end of the bytes),
    // as the game prints it.
    QString Decode(const QByteArray& bytes) const;
    QString Decode(const uint8_t* bytes, int count) const;

    // Game bytes for a text. Characters are collected until they spell an
    // entry of the table exactly; the lowest byte with that text wins. The
    // encoding stops once byte number limit (0-based) is written, so at most
    // limit + 1 bytes result; a negative limit means no limit.
    EncodeResult Encode(const QString& text, int limit) const;

private:
    std::array<QString, 256> Texts;
    std::array<QString, 256> Placeholders;
};

// Reads the character table that the language section of the profile names
// ("Table", a file relative to the program folder), and the texts of the
// placeholders from the version section (keys "Platzhalter" + two hex
// digits). Without a table file the table is left empty. Gives whether a
// table file was read.
bool LoadCharTable(CharTable& table, ProfileReader& profile, const QString& programDir);
