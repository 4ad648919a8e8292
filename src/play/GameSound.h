#pragma once

#include <QByteArray>
#include <QObject>

struct SoundModuleFunctions;

// The game's sound on the machine's default audio output, through the sound
// module (see SoundModule.h); without the module or without an output the
// samples are dropped without a word.
class GameSound : public QObject {
    Q_OBJECT
public:
    // With the module beside the program.
    explicit GameSound(QObject* parent = nullptr);
    GameSound(const QString& modulePath, QObject* parent);
    ~GameSound() override;

    bool Available() const;
    // Interleaved stereo 16-bit samples at GameEngine::SampleRate; what does
    // not fit the output's buffer is dropped rather than delaying the game.
    void Play(const QByteArray& samples);
    void Stop();

private:
    const SoundModuleFunctions* Module = nullptr;
    void* Output = nullptr;
};
