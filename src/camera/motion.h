// How the free camera flies: one step per frame from the analogue controls and
// the speed levels to a new position and rotation.
#pragma once

#include <cstdint>

#include "camera/camera.h"
#include "runtime/native_call.h"

// One frame's readings: the pace buttons and the analogue values (127 at rest).
struct MotionControls {
    bool slow_held;
    bool fast_held;
    int32_t lateral;
    int32_t forward_back;
    int32_t turn;
    int32_t look;
    int32_t lower;
    int32_t raise;
};

// Sine or cosine of an angle in degrees.
using DegreesFunction = float (*)(float);

// Turns state.pitch and state.heading by the look and turn controls and
// returns the camera's new position. Nothing else is read or written.
Vector3 MotionStep(DuzezavState& state, const DuzezavSettings& settings,
                   const MotionControls& controls, bool look_inverted, Vector3 position,
                   DegreesFunction sin_degrees, DegreesFunction cos_degrees);

// When the player moves with the camera, places the entity above the camera's
// position and turns it with the camera.
void CarryEntity(int32_t entity, Vector3 camera_position);

// Reads the controls and the camera, takes one MotionStep, writes the camera,
// and carries the entity along when the player moves with the camera.
void UpdateCameraMotion(int32_t entity);
