// The saved views in the settings file: one pose line per saved slot and the
// glide time, in section "views".
#include <cmath>
#include <cstdio>

#include "cinema/saved_views.h"
#include "menu/menu.h"
#include "settings/settings.h"

namespace {

constexpr const char* kViewsSection = "views";
constexpr const char* kViewKeys[kViewSlots] = {"v1", "v2", "v3", "v4", "v5",
                                               "v6", "v7", "v8", "v9"};
constexpr const char* kGlideTimeKey = "glide_time";
// Seven numbers of at most the world's limit with six decimals, and spaces.
constexpr size_t kPoseTextCapacity = 160;
constexpr size_t kReportCapacity = 64;

float GlideSeconds(double value) {
    if (!std::isfinite(value) || value < 0.0) return 0.0f;
    if (value > static_cast<double>(kMaxGlideSeconds)) return kMaxGlideSeconds;
    return static_cast<float>(value);
}

}  // namespace

void LoadSavedViews() {
    saved_views = SavedViews{};
    int32_t refused = 0;
    for (int32_t slot = 0; slot < kViewSlots; ++slot) {
        const char* line = SettingsDocument.GetValue(kViewsSection, kViewKeys[slot], nullptr);
        if (line == nullptr) continue;
        if (ParsePose(line, &saved_views.poses[slot])) {
            saved_views.saved[slot] = true;
        } else {
            ++refused;
        }
    }
    saved_views.glide_time =
        GlideSeconds(SettingsDocument.GetDoubleValue(kViewsSection, kGlideTimeKey, 0.0));
    if (refused == 0) return;
    char report[kReportCapacity];
    std::snprintf(report, sizeof report, "Views: %d %s could not be read.", refused,
                  refused == 1 ? "view" : "views");
    ShowMenuMessage(report);
}

void SetViewKey(int32_t slot) {
    if (!saved_views.saved[slot]) {
        SettingsDocument.Delete(kViewsSection, kViewKeys[slot]);
        return;
    }
    char line[kPoseTextCapacity];
    // Every clamped pose fits the buffer; the check only guards the format.
    if (FormatPose(saved_views.poses[slot], line, sizeof line)) {
        SettingsDocument.SetValue(kViewsSection, kViewKeys[slot], line);
    }
}

void SetGlideTimeKey() {
    SettingsDocument.SetDoubleValue(kViewsSection, kGlideTimeKey,
                                    static_cast<double>(saved_views.glide_time));
}
