// A glide from one camera pose to another: where the camera stands at each
// moment of it. Pure: the game time is handed in.
#pragma once

#include <cstdint>

#include "cinema/pose.h"

// The share of the glide's time gone at elapsed_ms, 0 to 1; 1 for a glide
// of no time.
float GlideFraction(int32_t elapsed_ms, int32_t duration_ms);
// The pose at the eased share `way` of the way (0: from, 1: exactly to).
// The heading turns the shorter way round and stays within -180..180.
CameraPose GlidePose(const CameraPose& from, const CameraPose& to, float way);
