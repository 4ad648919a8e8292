#include "play/GameSound.h"

#include "play/GameEngine.h"
#include "play/SoundModule.h"

#include <QCoreApplication>

GameSound::GameSound(QObject* parent)
    : GameSound(SoundModule::PathIn(QCoreApplication::applicationDirPath() + "/"), parent) {}

GameSound::GameSound(const QString& modulePath, QObject* parent)
    : QObject(parent), Module(SoundModule::Load(modulePath)) {
    // A tenth of a second: short enough to follow the picture.
    if (Module)
        Output = Module->Open(GameEngine::SampleRate, GameEngine::SampleRate / 10 * 4);
}

GameSound::~GameSound() {
    if (Output)
        Module->Close(Output);
}

bool GameSound::Available() const {
    return Output != nullptr;
}

void GameSound::Play(const QByteArray& samples) {
    if (Output && !samples.isEmpty())
        Module->Write(Output, samples.constData(), samples.size());
}

void GameSound::Stop() {
    if (Output)
        Module->Stop(Output);
}
