// Switching the free camera on and off, and giving the player back.
#include "camera/camera.h"
#include "camera/hold_release.h"
#include "camera/motion_filter.h"
#include "cinema/saved_views.h"
#include "menu/menu.h"
#include "runtime/natives.h"
#include "runtime/version.h"

namespace {

// The same value the reset button restores.
constexpr float kStartFieldOfView = 50.0f;
// The blend time both into the scripted view and back out of it.
constexpr int32_t kViewBlendMs = 3000;
constexpr const char* kStartNotice = "Quorvel v" QUORVEL_VERSION " ~n~by \"" QUORVEL_AUTHOR "\"";

// True exactly when ControlledEntity returns a mount or vehicle rather than the character, so the
// character is not released twice.
bool CharacterMountedOrInVehicle() {
    return IsCharacterMounted(GetPlayerCharacter(), 0) ||
           IsCharacterInVehicle(GetPlayerCharacter());
}

}  // namespace

void StartDuzezav() {
    DuzezavState& state = duzezav_state;
    SetPlayerInputEnabled(GetLocalPlayer(), false, 0, 0);
    if (duzezav_settings.player_moves_with_camera) {
        PlayerFollowPrepare(GetPlayerCharacter(), 0, true);
        if (IsCharacterMounted(GetPlayerCharacter(), 0)) {
            // Mount is checked before vehicle, as in ControlledEntity, so the held entity is the
            // one later carried and released.
            HoldEntityAtStart(GetCharacterMount(GetPlayerCharacter(), 0));
        } else if (IsCharacterInVehicle(GetPlayerCharacter())) {
            HoldEntityAtStart(GetCharacterVehicle(GetPlayerCharacter()));
        }
        HoldEntityAtStart(GetPlayerCharacter());
    }

    state.field_of_view = kStartFieldOfView;
    const Vector3 position = GetGameViewPosition();
    const Vector3 rotation = GetGameViewRotation(kRotationOrder);
    state.camera = CreateCamera("DEFAULT_SCRIPTED_CAMERA", false);
    SetCameraParams(state.camera, position.x, position.y, position.z, rotation.x, rotation.y,
                    rotation.z, state.field_of_view, 0, 1, 1, kRotationOrder, 1, 1);
    // The game view's rotation becomes pitch, roll and heading, the order SetCameraRotation uses,
    // so the first motion step continues from where the game was looking.
    state.pitch = rotation.x;
    state.roll = rotation.y;
    state.heading = rotation.z;
    SetCameraActive(state.camera, true);
    BuildControlsLegend();
    menu_open = false;
    UseScriptedView(true, false, kViewBlendMs, true, false, 0);
    const int32_t character = GetPlayerCharacter();
    const uint32_t unarmed = HashName("WEAPON_UNARMED");
    SetCharacterWeapon(character, unarmed, true, 0, 0, 0);

    // No border call: the last stop already switched the game's borders off.
    state.widescreen_borders = false;
    state.show_coordinates = false;
    state.hud_visible = true;
    state.active = true;
    // A new run starts at rest: no glide, no eased flight, no last frame time.
    view_glide.running = false;
    // With no last time, the first timed pass counts one standard frame rather than all the time
    // since the last run.
    ResetMotionFilter(motion_filter);
    // The notice is shown on the first start only, while the flag stays set.
    if (state.start_notice_pending) {
        ShowNotification(kStartNotice);
        state.start_notice_pending = false;
    }
    if (duzezav_settings.player_moves_with_camera) {
        PlayerFollowPrepare(GetPlayerCharacter(), 0, true);
    }
}

// Clearing active makes the next CameraFrameUpdate return after the chord check; deleting the
// prompts removes the legend.
void StopDuzezav() {
    DuzezavState& state = duzezav_state;
    // The legend stays hidden if the menu, still open, hands the bar back later.
    state.hud_visible = false;
    state.show_coordinates = false;
    state.active = false;
    CameraStopCall(3, true, 0);
    menu_prompts_active = false;
    DeleteAllPrompts();
    // Borders are switched off here whenever they were on, which StartDuzezav relies on when it
    // sets no borders.
    if (state.widescreen_borders) {
        state.widescreen_borders = false;
        SetWidescreenBorders(false, -1);
    }
    // The player is released before the camera is destroyed; ReleasePlayer reads the heading still
    // held in state.
    ReleasePlayer();
    if (CameraExists(state.camera)) {
        SetCameraActive(state.camera, false);
        DestroyCamera(state.camera, false);
        ResetGameViewAxisA(0, 1.0f);
        ResetGameViewAxisB(0, 1.0f);
        UseScriptedView(false, false, kViewBlendMs, true, false, 0);
    }
    // Input returns last, after the view has been handed back.
    SetPlayerInputEnabled(GetLocalPlayer(), true, 0, 0);
}

void ReleasePlayer() {
    const int32_t entity = ControlledEntity();
    // The position is read before the rotation changes and is the base for setting down on the
    // ground.
    const Vector3 position = GetEntityPosition(entity, true, false);
    // Upright and facing the way the camera last looked, followed or not.
    SetEntityRotationKeepHeading(entity, 0.0f, 0.0f);
    // Only a followed entity was carried 50 units above the camera, so only it needs setting down.
    if (duzezav_settings.player_moves_with_camera) {
        SetDownOnGround(entity, position.x, position.y, position.z);
    }
    // The mount or vehicle is released before the character, the same order HoldPlayer holds them
    // in.
    if (CharacterMountedOrInVehicle()) ReleaseEntity(entity);
    ReleaseEntity(GetPlayerCharacter());
}
