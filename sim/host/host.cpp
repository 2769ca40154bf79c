// The eight host functions, relayed to the simulated game.
#include "host/host.h"

#include "game/game.h"

namespace sim {

// Created on first use and shared by every host function.
HostState& Host() {
    static HostState state;
    return state;
}

namespace {

// Aborts rather than returning null, so every host function can assume a running game.
Game& TheGame() {
    Game* game = CurrentGame();
    if (!game) {
        std::fprintf(stderr, "quorvel-sim: a host function was called with no game running\n");
        std::abort();
    }
    return *game;
}

}  // namespace

}  // namespace sim

namespace sim::host_calls {

void scriptRegister(HINSTANCE module, ScriptEntry entry) {
    // The trace records the stored module name, not the handle passed in.
    TheGame().TraceHost("scriptRegister", {Host().module_name});
    // A second registration is reported but still replaces the entry point.
    if (Host().entry) TheGame().Error("scriptRegister while a script is registered");
    Host().module = module;
    Host().entry = entry;
}

void scriptUnregister(HINSTANCE module) {
    TheGame().TraceHost("scriptUnregister", {Host().module_name});
    // A mismatched unregister is reported, yet the entry is cleared anyway.
    if (module != Host().module || !Host().entry) {
        TheGame().Error("scriptUnregister of a module that registered no script");
    }
    Host().entry = nullptr;
}

void keyboardHandlerRegister(KeyboardHandler handler) {
    TheGame().TraceHost("keyboardHandlerRegister", nlohmann::json::array());
    Host().keyboard = handler;
}

void keyboardHandlerUnregister(KeyboardHandler handler) {
    TheGame().TraceHost("keyboardHandlerUnregister", nlohmann::json::array());
    if (handler != Host().keyboard) {
        TheGame().Error("keyboardHandlerUnregister of a handler that was not registered");
    }
    Host().keyboard = nullptr;
}

// Yields to the host; the call returns when the host next resumes the fiber. Off the fiber it
// records an error and returns at once, with no wait.
void scriptWait(uint32_t milliseconds) {
    TheGame().TraceHost("scriptWait", {milliseconds});
    Fiber* fiber = Fiber::Current();
    if (!fiber) {
        TheGame().Error("scriptWait outside the script fiber");
        return;
    }
    fiber->SwitchToHost();
}

void nativeInit(uint64_t hash) {
    // The hook is read once, so the same function runs before and after the native step even if
    // the hook changes in between.
    void (*around)() = Host().around_native;
    if (around) around();
    TheGame().NativeInit(hash);
    if (around) around();
}
void nativePush64(uint64_t value) {
    void (*around)() = Host().around_native;
    if (around) around();
    TheGame().NativePush(value);
    if (around) around();
}
uint64_t* nativeCall() {
    void (*around)() = Host().around_native;
    if (around) around();
    uint64_t* result = TheGame().NativeCall();
    if (around) around();
    return result;
}

}  // namespace sim::host_calls

// The host functions the script calls by their plain names, each handing its
// arguments to the simulator's own of that name. On Windows the stand-in host
// library relays the script's calls to these, so the program exports them.
#ifdef _WIN32
#define SIM_HOST_EXPORT __declspec(dllexport)
#else
#define SIM_HOST_EXPORT
#endif

extern "C" {
// Expands to one exported C function per entry in host_functions.inc, forwarding the arguments to
// the namesake in host_calls; this expansion leaves decorated unused.
#define QUORVEL_HOST_FUNCTION(result, name, parameters, arguments, decorated) \
    SIM_HOST_EXPORT result name parameters {                                  \
        return sim::host_calls::name arguments;                               \
    }
#include "host_functions.inc"
#undef QUORVEL_HOST_FUNCTION
}
