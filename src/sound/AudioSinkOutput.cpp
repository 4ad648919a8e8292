// The sound module: the game's samples on the machine's default audio
// output, through Qt's sound module. Loaded by the editor on first use (see
// play/SoundModule.h); nothing else of the program links it.
#include "play/SoundModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <memory>

namespace {

struct Output {
    std::unique_ptr<QAudioSink> Sink;
    QIODevice* Device = nullptr;
};

void* Open(int sampleRate, int bufferBytes) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return nullptr;
    auto* out = new Output;
    out->Sink = std::make_unique<QAudioSink>(device, format);
    out->Sink->setBufferSize(bufferBytes);
    return out;
}

void Write(void* output, const char* samples, long long bytes) {
    auto* out = static_cast<Output*>(output);
    if (!out || bytes <= 0)
        return;
    if (!out->Device) {
        out->Device = out->Sink->start();
        if (!out->Device)
            return;
    }
    const qsizetype room = out->Sink->bytesFree() / 4 * 4;
    out->Device->write(samples, std::min<qsizetype>(room, bytes));
}

void Stop(void* output) {
    auto* out = static_cast<Output*>(output);
    if (out && out->Device)
        out->Sink->stop();
    if (out)
        out->Device = nullptr;
}

void Close(void* output) {
    Stop(output);
    delete static_cast<Output*>(output);
}

const SoundModuleFunctions Functions{SoundModule::Version, Open, Write, Stop, Close};

} // namespace

extern "C" __attribute__((visibility("default"))) const SoundModuleFunctions* TolbrekSoundFunctions() {
    return &Functions;
}
