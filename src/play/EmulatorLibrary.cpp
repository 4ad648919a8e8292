#include "play/EmulatorLibrary.h"

#include <dlfcn.h>
#include <optional>
#include <type_traits>

const EmulatorLibrary* LoadEmulatorLibrary() {
    static const std::optional<EmulatorLibrary> loaded = []() -> std::optional<EmulatorLibrary> {
        // The name the build found the library under (its soname).
        void* handle = dlopen(TOLBREK_EMULATOR_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return std::nullopt;
        EmulatorLibrary lib{};
        bool complete = true;
        auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            complete = complete && function;
        };
        resolve(lib.CoreCreate, "GBACoreCreate");
        resolve(lib.InitConfig, "mCoreInitConfig");
        resolve(lib.ConfigDeinit, "mCoreConfigDeinit");
        resolve(lib.ConfigSetValue, "mCoreConfigSetValue");
        resolve(lib.ConfigSetIntValue, "mCoreConfigSetIntValue");
        resolve(lib.ConfigGetOverrides, "mCoreConfigGetOverrides");
        resolve(lib.SetConfigurationValue, "ConfigurationSetValue");
        resolve(lib.LoadForeignConfig, "mCoreLoadForeignConfig");
        resolve(lib.GetMemoryBlock, "mCoreGetMemoryBlock");
        resolve(lib.SetDefaultLogger, "mLogSetDefaultLogger");
        resolve(lib.MemoryFile, "VFileMemChunk");
        resolve(lib.BlipSetRates, "blip_set_rates");
        resolve(lib.BlipSamplesAvailable, "blip_samples_avail");
        resolve(lib.BlipClear, "blip_clear");
        resolve(lib.BlipReadSamples, "blip_read_samples");
        if (!complete) {
            dlclose(handle);
            return std::nullopt;
        }
        return lib;
    }();
    return loaded ? &*loaded : nullptr;
}
