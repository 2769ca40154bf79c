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

// The camera's limits, in degrees, for manual flight, paths and saved views alike.
inline constexpr float kMaxPitch = 90.0f;
inline constexpr float kMaxRoll = 45.0f;
inline constexpr float kMinFieldOfView = 11.5f;
inline constexpr float kMaxFieldOfView = 127.0f;

// An angle at most one turn outside -180..180 brought back into it: above 180
// a turn is taken off, then below -180 one is added (both ends allowed).
inline float WrapHeading(float degrees) {
    if (degrees > 180.0f) degrees = degrees - 360.0f;
    if (degrees < -180.0f) degrees = degrees + 360.0f;
    return degrees;
}

// The free camera's whole work for one frame, its own gates included.
void CameraFrameUpdate();

// Switch the camera on (at the game's view) and off.
void StartDuzezav();
void StopDuzezav();
// Gives the character and its mount or vehicle back to normal play; sets the
// controlled entity down when it followed the camera.
void ReleasePlayer();

// The player's mount if mounted, else its vehicle if in one, else the character.
int32_t ControlledEntity();
void PlaceEntityAt(int32_t entity, float x, float y, float z);
// Turns the entity to (x, y, the camera's heading).
void SetEntityRotationKeepHeading(int32_t entity, float x, float y);
// Sets an entity at (x, y, z) down on the ground below it when it is clearly
// above the ground (2.5 or more) or under it (0.5 or less); between, or when
// no ground is found, it stays.
void SetDownOnGround(int32_t entity, float x, float y, float z);

// Shows a plain text as a game notification.
void ShowNotification(const char* text);

// The camera's position, rotation and field of view in a panel at (x, y).
void DrawCoordinatesOverlay(float x, float y, float right_margin);

// Puts the camera's ten controls into the prompt bar, records 0 to 9 of
// page_prompts.
inline constexpr int32_t kLegendPromptCount = 10;
void BuildControlsLegend();
// Relabels the legend's exit control, at once when the legend shows.
void SetLegendExitLabel(const char* label);
