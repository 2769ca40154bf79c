/*
 * Keeps, for each key code below kKeyCount, the tick time of its last message and that message's
 * last three arguments.
 */
#include "runtime/keyboard.h"

#include "seam/platform_calls.h"

KeyState KeyStateTable[kKeyCount];

void OnKeyboardMessage(uint32_t key, uint16_t, uint8_t, int32_t, int32_t arg5, int32_t arg6,
                       int32_t arg7) {
    if (key >= kKeyCount) return;
    KeyStateTable[key] = KeyState{static_cast<uint32_t>(GetTickCount()), arg5, arg6, arg7};
}
