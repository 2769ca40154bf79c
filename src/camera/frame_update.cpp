// The free camera's whole work in one frame: gates, the on/off chord, holding
// the player, blocking game controls, the motion step, the buttons and the
// coordinates overlay.
#include "camera/camera.h"
#include "camera/hold_release.h"
#include "camera/motion.h"
#include "camera/motion_filter.h"
#include "cinema/playback.h"
#include "cinema/saved_views.h"
#include "menu/menu.h"
#include "runtime/game_controls.h"
#include "runtime/natives.h"

namespace {

// Game controls taken away from play on every frame the camera is on.
constexpr BlockedControl kBlockedControls[] = {
    {0, kGameAction1},  {0, kGameAction2},  {0, kGameAction3},  {0, kGameAction4},
    {0, kGameAction5},  {0, kGameAction6},  {0, kGameAction7},  {0, kGameAction8},
    {0, kGameAction9},  {0, kGameAction10}, {0, kGameAction11}, {0, kGameAction12},
    {0, kGameAction13}, {0, kGameAction14}, {2, kGameAction15},
};

constexpr float kStep = 0.5f;
constexpr float kResetFieldOfView = 50.0f;

constexpr float kOverlayX = 0.7446875f;
constexpr float kOverlayY = 0.033f;
constexpr float kOverlayMargin = 4.0f;

bool MenuShowing() {
    return menu_open && !IsGameBlockingMenu();
}

void HoldPlayer(int32_t entity) {
    if (IsCharacterMounted(GetPlayerCharacter(), 0) || IsCharacterInVehicle(GetPlayerCharacter())) {
        HoldEntity(entity);
    }
    HoldEntity(GetPlayerCharacter());
}

void ToggleHud() {
    DuzezavState& state = duzezav_state;
    state.hud_visible = !state.hud_visible;
    ShowNotification(state.hud_visible ? "Hud: On" : "Hud: Off");
    for (int32_t k = 0; k < kLegendPromptCount; ++k) {
        const int32_t handle = menu.page_prompts[k].handle;
        // A record without a prompt (after a stop in this frame) has nothing to show.
        if (handle != 0) PromptSetVisible(handle, state.hud_visible);
    }
}

// Half a degree down while the first control is held, else up while the second is.
float ButtonStep(uint32_t down, uint32_t up) {
    if (Held(kCameraControlGroup, down)) return -kStep;
    if (Held(kCameraControlGroup, up)) return kStep;
    return 0.0f;
}

// Moves a value by the step, eased and scaled like the flight; a value at or
// past its limit in the step's direction is held at the limit.
void StepWithin(float& value, MotionChannel channel, float step, float low, float high) {
    const float eased = FilterStep(motion_filter, channel, step);
    if (eased < 0.0f) {
        value = value <= low ? low : value + eased;
    } else if (eased > 0.0f) {
        value = value >= high ? high : value + eased;
    }
}

void StepFieldOfView(float step) {
    StepWithin(duzezav_state.field_of_view, kZoomChannel, step, kMinFieldOfView, kMaxFieldOfView);
}

void StepRoll(float step) {
    StepWithin(duzezav_state.roll, kRollChannel, step, -kMaxRoll, kMaxRoll);
}

void ResetCamera() {
    DuzezavState& state = duzezav_state;
    state.field_of_view = kResetFieldOfView;
    state.roll = 0.0f;
    state.widescreen_borders = false;
    state.show_coordinates = false;
    SetWidescreenBorders(false, -1);
    ShowNotification("Camera Reset.");
}

void ToggleBorders() {
    DuzezavState& state = duzezav_state;
    state.widescreen_borders = !state.widescreen_borders;
    SetWidescreenBorders(state.widescreen_borders, -1);
    ShowNotification(state.widescreen_borders ? "Widescreen Borders: On"
                                              : "Widescreen Borders: Off");
}

// Every button that fires acts, in this order; exit does not end the list.
void HandleButtons() {
    if (IsControlJustDown(kCameraControlGroup, kExitControl)) StopDuzezav();
    if (Pressed(kCameraControlGroup, kHudControl)) ToggleHud();
    StepFieldOfView(ButtonStep(kZoomInControl, kZoomOutControl));
    StepRoll(ButtonStep(kRollLeftControl, kRollRightControl));
    if (Pressed(kCameraControlGroup, kResetControl)) ResetCamera();
    if (Pressed(kCameraControlGroup, kBordersControl)) ToggleBorders();
    if (Pressed(kCameraControlGroup, kSettingsControl)) OpenMenu();
}

// While a path plays the camera flies itself: exit stops the glide where the
// camera is, and opening the menu stops it too.
void HandlePathButtons() {
    if (IsControlJustDown(kCameraControlGroup, kExitControl)) {
        StopPathPlayback();
    } else if (Pressed(kCameraControlGroup, kSettingsControl)) {
        StopPathPlayback();
        OpenMenu();
    }
}

}  // namespace

void CameraFrameUpdate() {
    if (!IsPlayerActive(GetLocalPlayer())) return;
    if (!IsCharacterUsable(GetPlayerCharacter())) return;

    if (Held(kCameraControlGroup, kChordModifier) && Pressed(kCameraControlGroup, kChordTrigger)) {
        if (duzezav_state.active) {
            StopPathPlayback();
            StopDuzezav();
        } else {
            StartDuzezav();
        }
    }
    if (!duzezav_state.active) return;

    const int32_t entity = ControlledEntity();
    if (duzezav_settings.player_moves_with_camera) HoldPlayer(entity);
    SetPlayerInputEnabled(GetLocalPlayer(), false, 0, 0);
    for (const BlockedControl& blocked : kBlockedControls) {
        BlockControl(blocked.group, blocked.control, true);
    }
    if (!duzezav_state.hud_visible) HideHudForFrame();

    if (PathPlaying()) {
        StepPathPlayback(entity);
        if (!MenuShowing()) HandlePathButtons();
    } else {
        // A glide to a saved view moves the camera in place of the controls.
        if (!StepViewGlide(entity)) UpdateCameraMotion(entity);
        // While the menu has the input, the camera's buttons are left to it;
        // an eased zoom or roll runs out as if they were let go.
        if (!MenuShowing()) {
            HandleButtons();
        } else {
            StepFieldOfView(0.0f);
            StepRoll(0.0f);
        }
    }

    if (duzezav_state.show_coordinates && duzezav_state.hud_visible) {
        DrawCoordinatesOverlay(kOverlayX, kOverlayY, kOverlayMargin);
    }
}
