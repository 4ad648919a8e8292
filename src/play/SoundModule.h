#pragma once

#include <QString>

// The game's sound goes out through a module of its own beside the programs
// (libtolbrek_sound.so), loaded the first time a game plays: the machine's
// audio stack brings some twenty libraries that the editor does not need
// otherwise. These are the functions the module gives; it is built from the
// same sources, so the table is checked only for its version.
extern "C" {
struct SoundModuleFunctions {
    int Version;
    // An output for interleaved stereo 16-bit samples at sampleRate with a
    // buffer of bufferBytes; null when the machine has no such output.
    void* (*Open)(int sampleRate, int bufferBytes);
    // Writes what fits the output's buffer and drops the rest.
    void (*Write)(void* output, const char* samples, long long bytes);
    void (*Stop)(void* output);
    void (*Close)(void* output);
};
}

namespace SoundModule {

constexpr int Version = 1;
// The function of the module that gives its table.
constexpr const char* EntryName = "TolbrekSoundFunctions";
using Entry = const SoundModuleFunctions* (*)();

// The module's file in the program folder (which ends in "/").
QString PathIn(const QString& programDir);

// The module at path, loaded on the first call for that path; null when it
// is missing, cannot be loaded (its own libraries missing) or is not ours.
const SoundModuleFunctions* Load(const QString& path);

} // namespace SoundModule
