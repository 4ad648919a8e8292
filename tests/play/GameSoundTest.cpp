#include "play/GameSound.h"
#include "play/SoundModule.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QProcess>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

const QString BuiltModule = SoundModule::PathIn(TOLBREK_BINARY_DIR "/");

// A library of the process that is not the sound module.
QString QtCoreFile() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&QCoreApplication::applicationDirPath), &info);
    return QString::fromLocal8Bit(info.dli_fname);
}

TEST(GameSoundTest, TheBuiltModuleLoadsAndBringsTheAudioLibrariesWithIt) {
#ifndef TOLBREK_HAVE_SOUND_MODULE
    GTEST_SKIP() << "built without Qt's sound module";
#endif
    const SoundModuleFunctions* module = SoundModule::Load(BuiltModule);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_EQ(module->Version, SoundModule::Version);
    EXPECT_NE(dlopen("libQt6Multimedia.so.6", RTLD_NOW | RTLD_NOLOAD), nullptr);
    // Loaded once: the second call gives the same table.
    EXPECT_EQ(SoundModule::Load(BuiltModule), module);
    // The program's default is the module beside it, the build folder here.
    EXPECT_EQ(SoundModule::PathIn(QCoreApplication::applicationDirPath() + "/"), BuiltModule);

    // Whether the machine has an output or not, the game's samples go in
    // without harm.
    GameSound sound(BuiltModule, nullptr);
    sound.Play(QByteArray(4000, '\0'));
    sound.Stop();
    sound.Play(QByteArray(4000, '\0'));
}

TEST(GameSoundTest, WithoutAUsableModuleTheGamePlaysSilent) {
    TempDir dir;
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing", dir.File("libtolbrek_sound.so")},
        {"not a library", dir.Write("broken/libtolbrek_sound.so", QByteArray(512, 'x'))},
        {"a library that is not the module", QtCoreFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SoundModule::Load(c.path), nullptr);
        GameSound sound(c.path, nullptr);
        EXPECT_FALSE(sound.Available());
        sound.Play(QByteArray(4000, '\1'));
        sound.Stop();
    }
}

// The audio libraries are loaded only with the module: the programs
// themselves do not need them.
TEST(GameSoundTest, TheProgramsAreNotLinkedToTheAudioLibraries) {
    for (const char* program : {"tolbrek", "tolbrek-cli"}) {
        SCOPED_TRACE(program);
        QProcess ldd;
        ldd.start("ldd", {QStringLiteral(TOLBREK_BINARY_DIR "/") + program});
        ASSERT_TRUE(ldd.waitForFinished(30000));
        ASSERT_EQ(ldd.exitCode(), 0);
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
        for (const char* audio : {"libQt6Multimedia", "libQt6Network", "libpulse"})
            EXPECT_FALSE(libraries.contains(audio)) << audio;
    }
}

} // namespace
