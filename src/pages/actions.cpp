// What the options of the settings pages do.
#include "camera/camera.h"
#include "menu/menu.h"
#include "pages/pages.h"
#include "runtime/natives.h"
#include "settings/settings.h"

namespace {

// The speed options in page order, with the setting and the file key each feeds.
struct SpeedRow {
    float DuzezavSettings::*level;
    const char* key;
    const char* message;
};
constexpr SpeedRow kSpeedRows[] = {
    {&DuzezavSettings::move_speed, kMoveSpeedKey, "Adjusting Movement Speed."},
    {&DuzezavSettings::rotation_speed, kRotationSpeedKey, "Adjusting Rotation Speed."},
    {&DuzezavSettings::height_speed, kHeightSpeedKey, "Adjusting Height Speed."},
};
constexpr int32_t kSaveOption = 3;

// Flips a Toggle option's on/off state.
void FlipToggle(int32_t option) {
    menu.int_max[option] = menu.int_max[option] == 0 ? 1 : 0;
}

}  // namespace

void AdjustSpeedAction() {
    const int32_t option = menu.current_option;
    if (option >= 0 && option < kSaveOption) {
        const SpeedRow& row = kSpeedRows[option];
        duzezav_settings.*row.level = menu.float_value[option];
        SetMenuMessage(option, row.message);
    } else if (option == kSaveOption) {
        for (int32_t i = 0; i < kSaveOption; ++i) {
            SettingsDocument.SetDoubleValue(kSettingsSection, kSpeedRows[i].key,
                                            static_cast<double>(menu.float_value[i]));
        }
        // A failed save has put its own report beside the option.
        if (SaveSettings()) SetMenuMessage(kSaveOption, "Settings Saved to ini.");
    }
}

void ResetDefaultSpeeds() {
    for (const SpeedRow& row : kSpeedRows) duzezav_settings.*row.level = 0.0f;
    for (const SpeedRow& row : kSpeedRows) {
        SettingsDocument.SetDoubleValue(kSettingsSection, row.key, 0.0);
    }
    const bool saved = SaveSettings();
    ShowNotification("Reset Default Speed Settings.");
    // Run by the page's own builder, before it appends its rows: those take
    // the speeds just reset, and a rebuild here would build the page twice.
    if (menu.last_option < 0) return;
    // The rebuild clears the page's message; a failed save's report outlives it.
    const int32_t message_time = menu.message_time;
    RebuildPage(true);
    if (!saved) menu.message_time = message_time;
}

void ToggleShowCoordinates() {
    duzezav_state.show_coordinates = !duzezav_state.show_coordinates;
    FlipToggle(menu.current_option);
    SetMenuMessage(menu.current_option, duzezav_state.show_coordinates
                                            ? "Duzezav Coordinates: On"
                                            : "Duzezav Coordinates: Off");
}

void TogglePlayerMovesWithCamera() {
    const bool on = !duzezav_settings.player_moves_with_camera;
    duzezav_settings.player_moves_with_camera = on;
    FlipToggle(menu.current_option);
    SettingsDocument.SetBoolValue(kSettingsSection, kFollowKey, on);
    // A failed save has put its own report beside the option.
    const bool saved = SaveSettings();
    if (on) {
        PlayerFollowPrepare(GetPlayerCharacter(), 0, true);
        if (saved) SetMenuMessage(menu.current_option, "Player Move With Camera: On");
        return;
    }
    // Set the carried entity down where it hangs, then give it back.
    const int32_t entity = ControlledEntity();
    const Vector3 position = GetEntityPosition(entity, true, false);
    SetEntityRotationKeepHeading(entity, 0.0f, 0.0f);
    SetDownOnGround(entity, position.x, position.y, position.z);
    ReleasePlayer();
    if (saved) SetMenuMessage(menu.current_option, "Player Move With Camera: Off");
}
