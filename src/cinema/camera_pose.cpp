/*
 * Moves a pose between the game camera and duzezav_state. Position is read from and written to the
 * game camera. Pitch, roll, heading and field of view are kept in duzezav_state and pushed to the
 * camera from there.
 */
#include "cinema/camera_pose.h"

#include "camera/camera.h"
#include "runtime/natives.h"

namespace {}

CameraPose CurrentCameraPose() {
    const DuzezavState& state = duzezav_state;
    const Vector3 position = GetCameraPosition(state.camera);
    return CameraPose{position.x, position.y,    position.z,         state.pitch,
                      state.roll, state.heading, state.field_of_view};
}

void ApplyCameraPose(const CameraPose& pose) {
    DuzezavState& state = duzezav_state;
    state.pitch = pose.pitch;
    state.roll = pose.roll;
    state.heading = pose.heading;
    state.field_of_view = pose.field_of_view;
    SetCameraPosition(state.camera, pose.x, pose.y, pose.z);
    // Rotation is sent from the state just updated, so the stored angles and the camera's angles
    // agree.
    SetCameraRotation(state.camera, state.pitch, state.roll, state.heading, kRotationOrder);
    SetCameraFov(state.camera, state.field_of_view);
}
