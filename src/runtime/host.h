// The eight functions of the script host, as the script calls them.
// On Windows they are imported from the host's DLL through an import library
// that maps these plain names to the host's decorated export names; elsewhere
// the simulator defines them. The script never knows which.
#pragma once

#include <cstdint>

#include "runtime/platform.h"

extern "C" {
using ScriptEntry = void (*)();
using KeyboardHandler = void (*)(uint32_t key, uint16_t repeats, uint8_t scan_code,
                                 int32_t is_extended, int32_t arg5, int32_t arg6, int32_t arg7);

void scriptRegister(HINSTANCE module, ScriptEntry entry);
void scriptUnregister(HINSTANCE module);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
void scriptWait(uint32_t milliseconds);
void nativeInit(uint64_t hash);
void nativePush64(uint64_t value);
uint64_t* nativeCall();
}
