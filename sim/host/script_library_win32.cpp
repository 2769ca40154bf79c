#include <windows.h>

#include <stdexcept>
#include <string>

#include "host/script_library.h"

namespace sim {

// LoadLibrary runs the library's own entry for process attach, and
// FreeLibrary runs it for process detach, as when the game loads the script.
ScriptLibrary::ScriptLibrary(const std::string& path) {
    handle_ = LoadLibraryA(path.c_str());
    if (!handle_) {
        throw std::runtime_error("cannot load the script " + path + ": error " +
                                 std::to_string(GetLastError()));
    }
}

ScriptLibrary::~ScriptLibrary() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

}  // namespace sim
