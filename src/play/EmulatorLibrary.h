#pragma once

// Debian's headers do not pull in the build's feature flags themselves, yet
// the layout of struct mCore depends on them: they must come first.
#include <mgba/flags.h>

#include <mgba-util/configuration.h>
#include <mgba-util/vfs.h>
#include <mgba/core/blip_buf.h>
#include <mgba/core/core.h>
#include <mgba/core/log.h>
#include <mgba/gba/core.h>

// The console emulator's library is loaded when a game is first started,
// not with the program: it brings some hundred and fifty libraries of its
// own (codecs, scripting, graphics) that would otherwise be loaded at every
// start. These are the library's functions the engine calls; the rest is
// reached through the core's own table.
struct EmulatorLibrary {
    decltype(&GBACoreCreate) CoreCreate;
    decltype(&mCoreInitConfig) InitConfig;
    decltype(&mCoreConfigDeinit) ConfigDeinit;
    decltype(&mCoreConfigSetValue) ConfigSetValue;
    decltype(&mCoreConfigSetIntValue) ConfigSetIntValue;
    decltype(&mCoreConfigGetOverrides) ConfigGetOverrides;
    decltype(&::ConfigurationSetValue) SetConfigurationValue;
    decltype(&mCoreLoadForeignConfig) LoadForeignConfig;
    decltype(&mCoreGetMemoryBlock) GetMemoryBlock;
    decltype(&mLogSetDefaultLogger) SetDefaultLogger;
    decltype(&VFileMemChunk) MemoryFile;
    decltype(&blip_set_rates) BlipSetRates;
    decltype(&blip_samples_avail) BlipSamplesAvailable;
    decltype(&blip_clear) BlipClear;
    decltype(&blip_read_samples) BlipReadSamples;
};

// The library, loaded on the first call; null when it cannot be loaded or
// lacks one of the functions.
const EmulatorLibrary* LoadEmulatorLibrary();
