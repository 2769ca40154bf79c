/*
 * Builds the SETTINGS page, the level 0 builder: two toggles seeded from the current settings and
 * state, and action rows that open the other pages through their builders.
 */
#include "camera/camera.h"
#include "pages/page_builder.h"
#include "pages/pages.h"

void BuildMainPage(int32_t) {
    menu.title = "SETTINGS";
    // At any level other than 0 only the title is set and no option is appended.
    if (menu.level != 0) return;
    const int32_t adjust = AppendOption(kAction, "Adjust Speed");
    menu.submenu[adjust] = BuildAdjustSpeedPage;
    const int32_t follow = AppendOption(kToggle, "Player Move With Camera");
    menu.action[follow] = TogglePlayerMovesWithCamera;
    // A Toggle keeps its on/off state in int_max, 1 for on, which the toggle actions flip.
    menu.int_max[follow] = duzezav_settings.player_moves_with_camera ? 1 : 0;
    const int32_t coordinates = AppendOption(kToggle, "Show Coordinates");
    menu.action[coordinates] = ToggleShowCoordinates;
    menu.int_max[coordinates] = duzezav_state.show_coordinates ? 1 : 0;
    const int32_t path = AppendOption(kAction, "Camera Path");
    menu.submenu[path] = BuildPathPage;
    const int32_t views = AppendOption(kAction, "Saved Views");
    menu.submenu[views] = BuildSavedViewsPage;
    const int32_t motion = AppendOption(kAction, "Motion");
    menu.submenu[motion] = BuildMotionPage;
    const int32_t about = AppendOption(kAction, "About");
    menu.submenu[about] = BuildAboutPage;
}
