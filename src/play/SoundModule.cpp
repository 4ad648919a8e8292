#include "play/SoundModule.h"

#include <QFile>
#include <dlfcn.h>
#include <map>

namespace SoundModule {

QString PathIn(const QString& programDir) {
    return programDir + TOLBREK_SOUND_MODULE;
}

const SoundModuleFunctions* Load(const QString& path) {
    static std::map<QString, const SoundModuleFunctions*> loaded;
    const auto known = loaded.find(path);
    if (known != loaded.end())
        return known->second;
    const SoundModuleFunctions* functions = nullptr;
    if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, EntryName));
        functions = entry ? entry() : nullptr;
        if (!functions || functions->Version != Version || !functions->Open || !functions->Write ||
            !functions->Stop || !functions->Close) {
            functions = nullptr;
            dlclose(handle);
        }
    }
    loaded.emplace(path, functions);
    return functions;
}

} // namespace SoundModule
