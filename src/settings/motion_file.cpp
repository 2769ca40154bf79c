// The flight's smoothing and frame-time switch in the settings file, beside
// the speed levels.
#include "camera/motion_filter.h"
#include "settings/settings.h"

namespace {

constexpr const char* kSmoothingKey = "motion_smoothing";
constexpr const char* kFollowFrameTimeKey = "follow_frame_time";

}  // namespace

void LoadMotionSettings() {
    // GetLongValue gives the default for anything that is not a whole number.
    const long smoothing = SettingsDocument.GetLongValue(kSettingsSection, kSmoothingKey, 0);
    motion_settings.smoothing = smoothing < 0               ? 0
                                : smoothing > kMaxSmoothing ? kMaxSmoothing
                                                            : static_cast<int32_t>(smoothing);
    motion_settings.follow_frame_time =
        SettingsDocument.GetBoolValue(kSettingsSection, kFollowFrameTimeKey, false);
}

void SetMotionKeys() {
    SettingsDocument.SetLongValue(kSettingsSection, kSmoothingKey, motion_settings.smoothing);
    SettingsDocument.SetBoolValue(kSettingsSection, kFollowFrameTimeKey,
                                  motion_settings.follow_frame_time);
}
