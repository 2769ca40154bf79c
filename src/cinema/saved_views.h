// Saved views: nine camera poses the player keeps and returns to, and the
// glide that carries the camera to one of them.
#pragma once

#include <cstdint>

#include "cinema/pose.h"

inline constexpr int32_t kViewSlots = 9;
inline constexpr float kMaxGlideSeconds = 10.0f;

struct SavedViews {
    bool saved[kViewSlots];
    CameraPose poses[kViewSlots];
    float glide_time;  // seconds, 0 to kMaxGlideSeconds
};

// A glide under way: from where the camera stood to the view, over game time.
struct ViewGlide {
    bool running;
    CameraPose from;
    CameraPose to;
    int32_t start_time;
    int32_t duration_ms;
};

extern SavedViews saved_views;
extern ViewGlide view_glide;

// Moves the running camera to the pose: at once for 0 seconds, else along
// the eased curve over that many seconds of game time.
void GoToPose(const CameraPose& pose, float seconds);
// One pass of a running glide: the camera, and the entity carried with it,
// at the glide's pose for this moment. False when no glide runs.
bool StepViewGlide(int32_t entity);
