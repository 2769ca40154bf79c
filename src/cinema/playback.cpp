/*
 * Holds the one editable path and drives its playback. StartPathPlayback prepares segment timing
 * once and records the game start time. StepPathPlayback is then called each frame to place the
 * camera and carried entity at the pose for the elapsed time, and it stops playback when an open
 * path runs out.
 */
#include "cinema/playback.h"

#include "camera/camera.h"
#include "camera/motion.h"
#include "cinema/camera_pose.h"
#include "cinema/saved_views.h"
#include "runtime/natives.h"

CameraPath camera_path = NewCameraPath();

namespace {

struct PathPlayback {
    bool playing;
    int32_t start_ms;  // game time when the glide began
    PathTiming timing;
};
PathPlayback playback;

constexpr const char* kStopLabel = "Stop Path";
constexpr const char* kExitLabel = "Exit";

}  // namespace

void StartPathPlayback() {
    // The path takes the camera from wherever a glide to a saved view had it.
    view_glide.running = false;
    PreparePathTiming(camera_path, &playback.timing);
    playback.start_ms = GetGameTimeMs();
    playback.playing = true;
    SetLegendExitLabel(kStopLabel);
}

void StopPathPlayback() {
    // Only an actual stop puts the legend's exit label back.
    if (!playback.playing) return;
    playback.playing = false;
    SetLegendExitLabel(kExitLabel);
}

bool PathPlaying() {
    return playback.playing;
}

void StepPathPlayback(int32_t entity) {
    const int32_t elapsed = GetGameTimeMs() - playback.start_ms;
    const CameraPose pose = PathPoseAt(camera_path, playback.timing, elapsed);
    ApplyCameraPose(pose);
    CarryWithCamera(entity, Vector3{pose.x, pose.y, pose.z});
    if (PathFinishedAt(camera_path, elapsed)) {
        StopPathPlayback();
        ShowNotification("Path finished.");
    }
}
