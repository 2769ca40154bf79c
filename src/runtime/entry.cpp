// The library's entry: registers the script and the keyboard callback with the
// host at load and takes them off at unload. Nothing else runs at load time.
#include "runtime/keyboard.h"
#include "runtime/script_main.h"
#include "seam/host_functions.h"
#include "seam/platform_calls.h"

extern "C" BOOL QUORVEL_ENTRY DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        scriptRegister(module, ScriptMain);
        keyboardHandlerRegister(OnKeyboardMessage);
    } else if (reason == DLL_PROCESS_DETACH) {
        scriptUnregister(module);
        keyboardHandlerUnregister(OnKeyboardMessage);
    }
    return TRUE;
}
