// What the SAVED VIEWS options do: go to, store and delete the selected view,
// and take the glide time.
#include <cstdio>

#include "camera/camera.h"
#include "cinema/camera_pose.h"
#include "cinema/saved_views.h"
#include "menu/menu.h"
#include "pages/pages.h"
#include "pages/view_slot.h"
#include "settings/settings.h"

namespace {

constexpr size_t kSlotMessageCapacity = 48;

// A message naming the slot as the player counts it, 1 to 9.
void SlotMessage(bool refusal, const char* format, int32_t slot) {
    char text[kSlotMessageCapacity];
    std::snprintf(text, sizeof text, format, slot + 1);
    if (refusal) {
        ShowMenuMessage(text);
    } else {
        SetMenuMessage(menu.current_option, text);
    }
}

bool CameraRunning() {
    if (duzezav_state.active) return true;
    ShowMenuMessage("Start the camera first.");
    return false;
}

// Writes the slot and the glide time and saves; a failed save has shown its own message.
bool SaveViews(int32_t slot) {
    SetViewKey(slot);
    SetGlideTimeKey();
    return SaveSettings();
}

}  // namespace

void GoToViewAction() {
    const int32_t slot = SelectedViewSlot();
    if (!CameraRunning()) return;
    if (!saved_views.saved[slot]) {
        SlotMessage(true, "View %d is empty.", slot);
        return;
    }
    const float seconds = saved_views.glide_time;
    GoToPose(saved_views.poses[slot], seconds);
    SlotMessage(false, view_glide.running ? "Gliding to View %d." : "At View %d.", slot);
}

void StoreViewAction() {
    const int32_t slot = SelectedViewSlot();
    if (!CameraRunning()) return;
    saved_views.poses[slot] = ClampPose(CurrentCameraPose());
    saved_views.saved[slot] = true;
    ShowViewSlot();
    if (SaveViews(slot)) SlotMessage(false, "View %d stored.", slot);
}

void DeleteViewAction() {
    const int32_t slot = SelectedViewSlot();
    if (!saved_views.saved[slot]) {
        SlotMessage(true, "View %d is empty.", slot);
        return;
    }
    saved_views.saved[slot] = false;
    ShowViewSlot();
    if (SaveViews(slot)) SlotMessage(false, "View %d deleted.", slot);
}

void AdjustGlideTimeAction() {
    const float seconds = menu.float_value[kGlideTimeOption];
    // A Float row can pass its bound by less than a step before it wraps.
    saved_views.glide_time = seconds < 0.0f               ? 0.0f
                             : seconds > kMaxGlideSeconds ? kMaxGlideSeconds
                                                          : seconds;
    // Into the document at once, so the next save of any kind keeps it.
    SetGlideTimeKey();
    SetMenuMessage(kGlideTimeOption, "Adjusting Glide Time.");
}
