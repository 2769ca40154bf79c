// The path in memory and its playback on the running camera.
#pragma once

#include <cstdint>

#include "cinema/path.h"

// The path the page edits and plays; kept for the whole run.
extern CameraPath camera_path;

// Starts gliding along camera_path from the game's time now.
void StartPathPlayback();
// Ends the glide where the camera is.
void StopPathPlayback();
bool PathPlaying();
// One frame of the glide: the pose at the game's time goes to the camera and
// the carried entity; an open path that reached its end stops and says so.
void StepPathPlayback(int32_t entity);
