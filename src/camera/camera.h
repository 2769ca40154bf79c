// The free camera: its settings and run-time state, start and stop, the frame
// update with its buttons, the motion model, the coordinates overlay and the
// controls legend.
#pragma once

#include <cstdint>

// The speed levels and the follow switch, kept in the settings file.
struct DuzezavSettings {
    float move_speed;
    float rotation_speed;
    float height_speed;
    bool player_moves_with_camera;
};

// The camera's run-time state; never persisted.
struct DuzezavState {
    int32_t camera;
    bool active;
    float pitch;
    float roll;
    float heading;
    float field_of_view;
    bool hud_visible;
    bool widescreen_borders;
    bool show_coordinates;
    bool start_notice_pending;
};

extern DuzezavSettings duzezav_settings;
extern DuzezavState duzezav_state;

// The free camera's whole work for one frame, its own gates included.
void CameraFrameUpdate();
