#include "core/files/PWModules.h"

#include "core/PWImmortal.h"
#include "core/files/PWProgramPaths.h"

#include <dlfcn.h>
#include <map>
#include <mutex>

namespace pw::modules {
namespace {

struct Loaded {
    void* handle = nullptr;
    std::string failure;
};

struct Modules {
    std::mutex guard;
    std::map<std::string, Loaded, std::less<>> loaded;
};

/// The module's path, or the system library's name as it is.
std::string PathOf(std::string_view name, bool module) {
    if (!module)
        return std::string(name);
    const std::string folder = paths::GetModuleFolder();
    return folder.empty() ? std::string() : folder + "lib" + std::string(name) + ".so";
}

/// Loads each library once: one that failed to load is not tried again.
Loaded& Load(std::string_view name, bool module) {
    Modules& modules = Immortal<Modules>();
    const std::scoped_lock lock(modules.guard);
    auto& loaded = modules.loaded;
    if (const auto found = loaded.find(name); found != loaded.end())
        return found->second;
    Loaded& entry = loaded[std::string(name)];
    const std::string path = PathOf(name, module);
    if (path.empty()) {
        entry.failure = "the program's folder is not known";
        return entry;
    }
    // Its symbols stay its own, and are all bound now: a missing one fails the loading, not a later call.
    entry.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!entry.handle) {
        const char* reason = dlerror();
        entry.failure = reason ? reason : path + " cannot be loaded";
    }
    return entry;
}

void* Find(std::string_view name, bool module, const char* entry, std::string& failure) {
    const Loaded& loaded = Load(name, module);
    if (!loaded.handle) {
        failure = loaded.failure;
        return nullptr;
    }
    void* address = dlsym(loaded.handle, entry);
    if (!address)
        failure = std::string(name) + " has no entry " + entry;
    return address;
}

} // namespace

void* FindEntry(std::string_view module, const char* entry, std::string& failure) {
    return Find(module, true, entry, failure);
}

void* FindLibraryEntry(std::string_view library, const char* entry, std::string& failure) {
    return Find(library, false, entry, failure);
}

} // namespace pw::modules
