// The stand-in script host library for Windows. It exports the host's eight
// functions under the host's own decorated names, as the script's import
// library expects, and relays each call to the simulator program that loaded
// the script, which exports the same functions under their plain names. The
// export list that names each relay is written by the build from the same
// lines as these relays.
#include <cstdio>
#include <cstdlib>

#include "host_functions.h"

namespace {

// The simulator's function of that name.
template <class F>
F Simulator(const char* name) {
    static HMODULE program = GetModuleHandleA(nullptr);
    auto function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(program, name)));
    if (!function) {
        std::fprintf(stderr, "stand-in host: the program does not offer %s\n", name);
        std::abort();
    }
    return function;
}

}  // namespace

extern "C" {
#define QUORVEL_HOST_FUNCTION(result, name, parameters, arguments, decorated) \
    result Relay_##name parameters {                                          \
        static auto f = Simulator<decltype(&name)>(#name);                    \
        return f arguments;                                                   \
    }
#include "host_functions.inc"
#undef QUORVEL_HOST_FUNCTION
}
