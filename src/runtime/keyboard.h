// The last keyboard message seen for each key code, as the host reports them.
#pragma once

#include <cstdint>

struct KeyState {
    uint32_t time_ms;
    int32_t arg5;
    int32_t arg6;
    int32_t arg7;
};

inline constexpr int kKeyCount = 255;
extern KeyState KeyStateTable[kKeyCount];

// The host's keyboard callback; may run on a thread other than the script's.
void OnKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scan_code, int32_t is_extended,
                       int32_t arg5, int32_t arg6, int32_t arg7);
