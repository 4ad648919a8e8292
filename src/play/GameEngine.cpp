#include "play/GameEngine.h"

#include "gfx/PictureOps.h"
#include "play/EmulatorLibrary.h"

#include <cstdarg>
#include <vector>

namespace {
// 2000-01-01 00:00 UTC: the clock of games that have one starts here on every run.
constexpr int64_t FixedClockStart = 946684800000LL;
constexpr int SoundChunk = 2048;

// The core reports a great deal on its log; nothing of it is for our users.
void Quiet(struct mLogger*, int, enum mLogLevel, const char*, va_list) {}
struct mLogger QuietLogger = {Quiet, nullptr};
} // namespace

struct GameEngine::Core {
    const EmulatorLibrary* Lib = nullptr; // loaded with the first game started
    mCore* Emu = nullptr;
    // The core's screen, made when a game is first switched on.
    std::vector<color_t> Pixels;
    QByteArray RomCopy; // the image size the running cartridge has
    bool Sound = false;
    QByteArray Samples;

    ~Core() { Off(); }
    void Off() {
        if (!Emu)
            return;
        Emu->unloadROM(Emu);
        Lib->ConfigDeinit(&Emu->config);
        Emu->deinit(Emu);
        Emu = nullptr;
    }
};

GameEngine::GameEngine() : C(std::make_unique<Core>()) {}

GameEngine::~GameEngine() = default;

bool GameEngine::PowerOn(const QByteArray& rom, const QByteArray& batterySave) {
    PowerOff();
    const EmulatorLibrary* lib = LoadEmulatorLibrary();
    if (!lib)
        return false;
    C->Lib = lib;
    lib->SetDefaultLogger(&QuietLogger);
    mCore* core = lib->CoreCreate();
    if (!core)
        return false;
    if (!core->init(core)) {
        core->deinit(core);
        return false;
    }
    // A configuration of our own, never the emulator's files: frames must
    // not depend on anything the user set up elsewhere.
    lib->InitConfig(core, nullptr);
    lib->ConfigSetValue(&core->config, "idleOptimization", "ignore");
    lib->ConfigSetIntValue(&core->config, "useBios", 0);
    // The games this runs keep their battery save in a 128 KiB flash chip.
    // The core knows the retail game codes; for any other (a hack's, the
    // sample's) it would guess the chip from the game's first access.
    if (rom.size() >= 0xB0) {
        const QByteArray section = "override." + rom.mid(0xAC, 4);
        lib->SetConfigurationValue(lib->ConfigGetOverrides(&core->config), section.constData(), "savetype",
                              "FLASH1M");
    }
    lib->LoadForeignConfig(core, &core->config);
    C->Pixels.resize(ScreenWidth * ScreenHeight);
    core->setVideoBuffer(core, C->Pixels.data(), ScreenWidth);
    core->setAudioBufferSize(core, SoundChunk);

    VFile* romFile = lib->MemoryFile(rom.constData(), static_cast<size_t>(rom.size()));
    if (!romFile || !core->loadROM(core, romFile)) {
        if (romFile)
            romFile->close(romFile);
        lib->ConfigDeinit(&core->config);
        core->deinit(core);
        return false;
    }
    // The save lives in memory only: what happens in the game stays there.
    VFile* saveFile = lib->MemoryFile(batterySave.constData(), static_cast<size_t>(batterySave.size()));
    if (saveFile)
        core->loadSave(core, saveFile);
    core->rtc.override = RTC_FAKE_EPOCH;
    core->rtc.value = FixedClockStart;
    core->reset(core);
    const double clock = core->frequency(core);
    lib->BlipSetRates(core->getAudioChannel(core, 0), clock, SampleRate);
    lib->BlipSetRates(core->getAudioChannel(core, 1), clock, SampleRate);
    C->Emu = core;
    C->RomCopy = rom;
    C->Samples.clear();
    return true;
}

bool GameEngine::IsOn() const {
    return C->Emu != nullptr;
}

void GameEngine::PowerOff() {
    C->Off();
}

void GameEngine::RunFrame() {
    if (!C->Emu)
        return;
    C->Emu->runFrame(C->Emu);
    blip_t* left = C->Emu->getAudioChannel(C->Emu, 0);
    blip_t* right = C->Emu->getAudioChannel(C->Emu, 1);
    const int available = C->Lib->BlipSamplesAvailable(left);
    if (!C->Sound) {
        C->Lib->BlipClear(left);
        C->Lib->BlipClear(right);
        return;
    }
    if (available <= 0)
        return;
    const qsizetype at = C->Samples.size();
    C->Samples.resize(at + available * 4);
    auto* out = reinterpret_cast<short*>(C->Samples.data() + at);
    C->Lib->BlipReadSamples(left, out, available, 1);
    C->Lib->BlipReadSamples(right, out + 1, available, 1);
}

void GameEngine::SetKeys(uint32_t keys) {
    if (C->Emu)
        C->Emu->setKeys(C->Emu, keys);
}

uint32_t GameEngine::FrameCount() const {
    return C->Emu ? C->Emu->frameCounter(C->Emu) : 0;
}

uint32_t GameEngine::Read8(uint32_t address) const {
    return C->Emu ? C->Emu->busRead8(C->Emu, address) : 0;
}
uint32_t GameEngine::Read16(uint32_t address) const {
    return C->Emu ? C->Emu->busRead16(C->Emu, address) : 0;
}
uint32_t GameEngine::Read32(uint32_t address) const {
    return C->Emu ? C->Emu->busRead32(C->Emu, address) : 0;
}
void GameEngine::Write8(uint32_t address, uint8_t value) {
    if (C->Emu)
        C->Emu->busWrite8(C->Emu, address, value);
}
void GameEngine::Write16(uint32_t address, uint16_t value) {
    if (C->Emu)
        C->Emu->busWrite16(C->Emu, address, value);
}
void GameEngine::Write32(uint32_t address, uint32_t value) {
    if (C->Emu)
        C->Emu->busWrite32(C->Emu, address, value);
}

QImage GameEngine::Screen() const {
    if (C->Pixels.empty())
        return PictureOps::NewPicture(ScreenWidth, ScreenHeight);
    // 32-bit pixels of the core are red, green, blue, unused in memory order.
    const QImage frame(reinterpret_cast<const uchar*>(C->Pixels.data()), ScreenWidth, ScreenHeight,
                       ScreenWidth * static_cast<int>(sizeof(color_t)), QImage::Format_RGBX8888);
    return frame.convertToFormat(QImage::Format_RGB888);
}

bool GameEngine::ReplaceRom(const QByteArray& rom) {
    if (!C->Emu || rom.size() != C->RomCopy.size())
        return false;
    size_t size = 0;
    auto* cartridge = static_cast<char*>(C->Lib->GetMemoryBlock(C->Emu, 0x08000000, &size));
    if (!cartridge || size < static_cast<size_t>(rom.size()))
        return false;
    std::copy(rom.begin(), rom.end(), cartridge);
    C->RomCopy = rom;
    return true;
}

QByteArray GameEngine::BatterySave() const {
    if (!C->Emu)
        return {};
    void* data = nullptr;
    const size_t size = C->Emu->savedataClone(C->Emu, &data);
    QByteArray save(static_cast<const char*>(data), static_cast<qsizetype>(size));
    free(data);
    return save;
}

void GameEngine::SetSoundEnabled(bool enabled) {
    C->Sound = enabled;
    if (!enabled)
        C->Samples.clear();
}

QByteArray GameEngine::TakeSound() {
    QByteArray out;
    out.swap(C->Samples);
    return out;
}
