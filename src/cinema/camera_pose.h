// The running camera's pose, read from and written to the game.
#pragma once

#include "cinema/pose.h"

// The camera's position as the game reports it, with the rotation and field
// of view the free camera holds.
CameraPose CurrentCameraPose();
// Moves the camera to the pose: the free camera's rotation and field of view
// become the pose's, and the camera is written as the motion step writes it.
void ApplyCameraPose(const CameraPose& pose);
