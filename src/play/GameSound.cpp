#include "play/GameSound.h"

#include "play/GameEngine.h"

#ifdef TOLBREK_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

struct GameSound::Output {
    std::unique_ptr<QAudioSink> Sink;
    QIODevice* Device = nullptr;
};

GameSound::GameSound(QObject* parent) : QObject(parent), Out(std::make_unique<Output>()) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(GameEngine::SampleRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    Out->Sink = std::make_unique<QAudioSink>(device, format);
    // A tenth of a second: short enough to follow the picture.
    Out->Sink->setBufferSize(GameEngine::SampleRate / 10 * 4);
}

GameSound::~GameSound() {
    Stop();
}

bool GameSound::Available() const {
    return Out->Sink != nullptr;
}

void GameSound::Play(const QByteArray& samples) {
    if (!Out->Sink || samples.isEmpty())
        return;
    if (!Out->Device) {
        Out->Device = Out->Sink->start();
        if (!Out->Device)
            return;
    }
    const qsizetype room = Out->Sink->bytesFree() / 4 * 4;
    Out->Device->write(samples.constData(), std::min(room, samples.size()));
}

void GameSound::Stop() {
    if (Out->Sink && Out->Device)
        Out->Sink->stop();
    Out->Device = nullptr;
}
#else
struct GameSound::Output {};

GameSound::GameSound(QObject* parent) : QObject(parent), Out(std::make_unique<Output>()) {}
GameSound::~GameSound() = default;
bool GameSound::Available() const {
    return false;
}
void GameSound::Play(const QByteArray&) {}
void GameSound::Stop() {}
#endif
