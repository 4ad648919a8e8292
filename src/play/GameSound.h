#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

// The game's sound on the machine's default audio output, where there is
// one; without an output (or a build without Qt's sound module) the
// samples are dropped without a word.
class GameSound : public QObject {
    Q_OBJECT
public:
    explicit GameSound(QObject* parent = nullptr);
    ~GameSound() override;

    bool Available() const;
    // Interleaved stereo 16-bit samples at GameEngine::SampleRate; what does
    // not fit the output's buffer is dropped rather than delaying the game.
    void Play(const QByteArray& samples);
    void Stop();

private:
    struct Output;
    std::unique_ptr<Output> Out;
};
