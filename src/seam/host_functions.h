// The eight functions of the script host, as the script calls them.
// On Windows they are imported from the host's DLL through an import library
// that maps these plain names to the host's decorated export names; elsewhere
// the simulator defines them. The script never knows which.
#pragma once

#include <cstdint>

#include "platform_calls.h"

extern "C" {
using ScriptEntry = void (*)();
using KeyboardHandler = void (*)(uint32_t key, uint16_t repeats, uint8_t scan_code,
                                 int32_t is_extended, int32_t arg5, int32_t arg6, int32_t arg7);

#define QUORVEL_HOST_FUNCTION(result, name, parameters, arguments, decorated) \
    result name parameters;
#include "host_functions.inc"
#undef QUORVEL_HOST_FUNCTION
}
