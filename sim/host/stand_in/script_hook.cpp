// The stand-in script host library for Windows. It exports the host's eight
// functions under the host's own decorated names, as the script's import
// library expects, and relays each call to the simulator program that loaded
// the script, which exports the same functions under their plain names.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using KeyboardHandler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);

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

void RelayScriptRegister(HINSTANCE module, void (*entry)()) {
    static auto f = Simulator<void (*)(HINSTANCE, void (*)())>("scriptRegister");
    f(module, entry);
}
void RelayScriptUnregister(HINSTANCE module) {
    static auto f = Simulator<void (*)(HINSTANCE)>("scriptUnregister");
    f(module);
}
void RelayKeyboardHandlerRegister(KeyboardHandler handler) {
    static auto f = Simulator<void (*)(KeyboardHandler)>("keyboardHandlerRegister");
    f(handler);
}
void RelayKeyboardHandlerUnregister(KeyboardHandler handler) {
    static auto f = Simulator<void (*)(KeyboardHandler)>("keyboardHandlerUnregister");
    f(handler);
}
void RelayScriptWait(DWORD milliseconds) {
    static auto f = Simulator<void (*)(uint32_t)>("scriptWait");
    f(milliseconds);
}
void RelayNativeInit(uint64_t hash) {
    static auto f = Simulator<void (*)(uint64_t)>("nativeInit");
    f(hash);
}
void RelayNativePush64(uint64_t value) {
    static auto f = Simulator<void (*)(uint64_t)>("nativePush64");
    f(value);
}
uint64_t* RelayNativeCall() {
    static auto f = Simulator<uint64_t* (*)()>("nativeCall");
    return f();
}
}
