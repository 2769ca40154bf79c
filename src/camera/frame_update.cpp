// The free camera's whole work in one frame: gates, the on/off chord, holding
// the player, blocking game controls, the motion step, the buttons and the
// coordinates overlay.
#include "camera/camera.h"
#include "camera/hold_release.h"
#include "camera/motion.h"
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

constexpr float kMinFieldOfView = 11.5f;
constexpr float kMaxFieldOfView = 127.0f;
constexpr float kMaxRoll = 45.0f;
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

void StepFieldOfView() {
    float& fov = duzezav_state.field_of_view;
    if (Held(kCameraControlGroup, kZoomInControl)) {
        fov = fov <= kMinFieldOfView ? kMinFieldOfView : fov - kStep;
    } else if (Held(kCameraControlGroup, kZoomOutControl)) {
        fov = fov >= kMaxFieldOfView ? kMaxFieldOfView : fov + kStep;
    }
}

void StepRoll() {
    float& roll = duzezav_state.roll;
    if (Held(kCameraControlGroup, kRollLeftControl)) {
        roll = roll <= -kMaxRoll ? -kMaxRoll : roll - kStep;
    } else if (Held(kCameraControlGroup, kRollRightControl)) {
        roll = roll >= kMaxRoll ? kMaxRoll : roll + kStep;
    }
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
    StepFieldOfView();
    StepRoll();
    if (Pressed(kCameraControlGroup, kResetControl)) ResetCamera();
    if (Pressed(kCameraControlGroup, kBordersControl)) ToggleBorders();
    if (Pressed(kCameraControlGroup, kSettingsControl)) OpenMenu();
}

}  // namespace

void CameraFrameUpdate() {
    if (!IsPlayerActive(GetLocalPlayer())) return;
    if (!IsCharacterUsable(GetPlayerCharacter())) return;

    if (Held(kCameraControlGroup, kChordModifier) && Pressed(kCameraControlGroup, kChordTrigger)) {
        if (duzezav_state.active) {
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

    UpdateCameraMotion(entity);

    // While the menu has the input, the camera's buttons are left to it.
    if (!MenuShowing()) HandleButtons();

    if (duzezav_state.show_coordinates && duzezav_state.hud_visible) {
        DrawCoordinatesOverlay(kOverlayX, kOverlayY, kOverlayMargin);
    }
}
