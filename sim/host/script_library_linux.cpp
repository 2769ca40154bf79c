#include <dlfcn.h>

#include <stdexcept>

#include "host/script_library.h"

namespace sim {

ScriptLibrary::ScriptLibrary(const std::string& path) {
    // RTLD_LOCAL and a fresh handle per run: each run starts from freshly
    // loaded program state, as a new game session would.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load the script: ") + dlerror());
    entry_ = reinterpret_cast<EntryPoint>(dlsym(handle_, "DllMain"));
    if (!entry_) {
        dlclose(handle_);
        throw std::runtime_error("the script library has no entry point: " + path);
    }
    entry_(static_cast<HINSTANCE>(handle_), 1, nullptr);
}

ScriptLibrary::~ScriptLibrary() {
    entry_(static_cast<HINSTANCE>(handle_), 0, nullptr);
    dlclose(handle_);
}

}  // namespace sim
