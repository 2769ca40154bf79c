// Loading the script as the game loads it: the library's own entry runs at
// load and unload, and registers with the host by itself.
#pragma once

#include <string>

#include "platform_calls.h"

namespace sim {

class ScriptLibrary {
  public:
    // Loads the library and runs its entry for process attach. Throws
    // std::runtime_error when the library cannot be loaded.
    explicit ScriptLibrary(const std::string& path);
    // Runs the entry for process detach and unloads the library.
    ~ScriptLibrary();
    ScriptLibrary(const ScriptLibrary&) = delete;
    ScriptLibrary& operator=(const ScriptLibrary&) = delete;

  private:
    void* handle_ = nullptr;
#ifndef _WIN32
    // The entry's own type: a call through any other is undefined.
    using EntryPoint = BOOL (*)(HINSTANCE module, DWORD reason, LPVOID reserved);
    EntryPoint entry_ = nullptr;
#endif
};

}  // namespace sim
