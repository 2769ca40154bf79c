/*
 * Carries the camera to a saved pose, either at once or as an eased glide over game time. GoToPose
 * records the glide in view_glide. StepViewGlide must then be called each frame until it returns
 * false, and each call writes the interpolated pose to the camera and the carried entity.
 */
#include "cinema/saved_views.h"

#include <cmath>

#include "camera/motion.h"
#include "camera/motion_filter.h"
#include "cinema/camera_pose.h"
#include "cinema/glide.h"
#include "runtime/natives.h"

SavedViews saved_views;
ViewGlide view_glide;

namespace {
constexpr float kMsPerSecond = 1000.0f;
}

void GoToPose(const CameraPose& pose, float seconds) {
    // The camera arrives at rest: no eased flight carries over.
    ResetMotionFilter(motion_filter);
    const int32_t duration_ms = static_cast<int32_t>(std::lround(seconds * kMsPerSecond));
    if (duration_ms <= 0) {
        view_glide.running = false;
        ApplyCameraPose(pose);
        return;
    }
    view_glide = ViewGlide{true, CurrentCameraPose(), pose, GetGameTimeMs(), duration_ms};
}

bool StepViewGlide(int32_t entity) {
    if (!view_glide.running) return false;
    // The subtraction is unsigned, so it wraps modulo 2^32 instead of overflowing; a game clock
    // that wrapped between start and now still gives the small positive gap.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(GetGameTimeMs()) -
                                                 static_cast<uint32_t>(view_glide.start_time));
    const float way =
        ApplyEasing(Easing::kEaseInOut, GlideFraction(elapsed, view_glide.duration_ms));
    const CameraPose pose = GlidePose(view_glide.from, view_glide.to, way);
    ApplyCameraPose(pose);
    CarryWithCamera(entity, Vector3{pose.x, pose.y, pose.z});
    if (way >= 1.0f) view_glide.running = false;
    ResetMotionFilter(motion_filter);
    return true;
}
