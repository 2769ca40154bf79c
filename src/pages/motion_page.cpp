// "MOTION": how the camera's flight feels, and its save.
#include "camera/motion_filter.h"
#include "menu/menu.h"
#include "pages/page_builder.h"
#include "pages/pages.h"
#include "settings/settings.h"

namespace {
// Row indices in append order: Smoothing is first, Follow Frame Time second, the save third; the
// actions address rows by these.
constexpr int32_t kSmoothingOption = 0;
constexpr int32_t kSaveOption = 2;
}  // namespace

void BuildMotionPage(int32_t) {
    menu.title = "MOTION";
    const int32_t smoothing = AppendOption(kInt, "Smoothing");
    menu.action[smoothing] = AdjustSmoothingAction;
    menu.int_value[smoothing] = motion_settings.smoothing;
    menu.int_min[smoothing] = 0;
    menu.int_max[smoothing] = kMaxSmoothing;
    menu.notify_on_change[smoothing] = true;
    const int32_t follow = AppendOption(kToggle, "Follow Frame Time");
    menu.action[follow] = ToggleFollowFrameTime;
    menu.int_max[follow] = motion_settings.follow_frame_time ? 1 : 0;
    menu.action[AppendOption(kAction, "Save Settings to ini")] = SaveMotionAction;
}

void AdjustSmoothingAction() {
    // Reads row 0 directly rather than the current option, so Smoothing must stay the page's first
    // row.
    motion_settings.smoothing = menu.int_value[kSmoothingOption];
    SetMenuMessage(kSmoothingOption, "Adjusting Smoothing.");
}

void ToggleFollowFrameTime() {
    const bool on = !motion_settings.follow_frame_time;
    motion_settings.follow_frame_time = on;
    // Set from the new state rather than flipped, so the shown toggle always matches
    // motion_settings.
    menu.int_max[menu.current_option] = on ? 1 : 0;
    SetMenuMessage(menu.current_option, on ? "Follow Frame Time: On" : "Follow Frame Time: Off");
}

void SaveMotionAction() {
    // Only writes the keys into the settings document; SaveSettings then writes the file.
    SetMotionKeys();
    // No message on failure: a failed save has already reported itself.
    if (SaveSettings()) SetMenuMessage(kSaveOption, "Settings Saved to ini.");
}
