// A camera path: keyframed poses that the camera glides through on a smooth
// curve at an even pace, with the path's easing over the whole glide.
#pragma once

#include <cstdint>

#include "cinema/pose.h"

inline constexpr int32_t kMaxKeyframes = 32;
// Samples of arc length along each segment of the curve.
inline constexpr int32_t kArcSamples = 64;

inline constexpr float kMinPathSeconds = 1.0f;
inline constexpr float kMaxPathSeconds = 600.0f;
inline constexpr float kDefaultPathSeconds = 10.0f;

struct CameraPath {
    CameraPose keyframes[kMaxKeyframes];
    int32_t count;
    float duration_s;  // the whole path, one lap when it loops
    Easing easing;
    bool loop;  // closes the curve from the last keyframe to the first
};

// What a glide needs besides the keyframes, worked out once when playback
// starts: how much of the path's time each segment takes, and the arc length
// along each segment for an even pace.
struct PathTiming {
    int32_t segments;
    float weight[kMaxKeyframes];                // the segment's share of the way
    float start[kMaxKeyframes + 1];             // running sum of the weights
    float length[kMaxKeyframes];                // arc length of the segment
    float arc[kMaxKeyframes][kArcSamples + 1];  // arc length from the segment's start
    // Slopes (per unit of weight) of pitch, roll, heading and field of view at
    // each keyframe, for an interpolation that never overshoots a keyed value.
    float slope[4][kMaxKeyframes];
};

// An empty path with the page's defaults.
CameraPath NewCameraPath();

// Fills the timing of a path of 2 or more keyframes.
void PreparePathTiming(const CameraPath& path, PathTiming* timing);

// The pose at a time (ms since the glide began). An open path holds its last
// pose from its duration on; a looping one starts its next lap.
CameraPose PathPoseAt(const CameraPath& path, const PathTiming& timing, int32_t elapsed_ms);

// The pose at a fraction (0 to 1) of the path's time, or of one lap.
CameraPose PathPoseAtFraction(const CameraPath& path, const PathTiming& timing,
                              float time_fraction);

// True once an open path has reached its end.
bool PathFinishedAt(const CameraPath& path, int32_t elapsed_ms);
