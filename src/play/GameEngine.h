#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <memory>

// The buttons in the bit order of the console's key register.
enum class GameKey { A = 0, B, Select, Start, Right, Left, Up, Down, R, L };
constexpr uint32_t KeyBit(GameKey key) {
    return 1u << static_cast<int>(key);
}

// The emulated console that runs a cartridge image in our own process:
// frame by frame, headless, with a fixed clock and no idle-loop skipping, so
// that the same image, save and inputs always give the same frames. The
// image and the battery save are copies; nothing is written back to a file.
class GameEngine {
public:
    static constexpr int ScreenWidth = 240;
    static constexpr int ScreenHeight = 160;
    // 2^24 cycles a second, 280896 cycles a frame.
    static constexpr double FramesPerSecond = 16777216.0 / 280896.0;

    GameEngine();
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // Powers on with these bytes; false when the core does not take the
    // image (the engine is then off).
    bool PowerOn(const QByteArray& rom, const QByteArray& batterySave);
    bool IsOn() const;
    void PowerOff();

    void RunFrame();
    void SetKeys(uint32_t keys);
    uint32_t FrameCount() const;

    uint32_t Read8(uint32_t address) const;
    uint32_t Read16(uint32_t address) const;
    uint32_t Read32(uint32_t address) const;
    void Write8(uint32_t address, uint8_t value);
    void Write16(uint32_t address, uint16_t value);
    void Write32(uint32_t address, uint32_t value);

    // The last frame, 240 x 160.
    QImage Screen() const;

    // Puts an edited image of the same size into the running cartridge: the
    // game reads map data from it on its next map load. False when the size
    // differs (the game must then start again).
    bool ReplaceRom(const QByteArray& rom);

    // The battery save as the game has it now.
    QByteArray BatterySave() const;

    // Sound: collected only while enabled (the boot runs silent).
    void SetSoundEnabled(bool enabled);
    static constexpr int SampleRate = 32768;
    // The samples since the last call: interleaved stereo, 16-bit signed.
    QByteArray TakeSound();

private:
    struct Core;
    std::unique_ptr<Core> C;
};
