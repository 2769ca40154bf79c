// What the rows of CAMERA PATH do. Every refusal says why, beside the row.
#include <cstdio>

#include "camera/camera.h"
#include "cinema/camera_pose.h"
#include "cinema/path_store.h"
#include "cinema/playback.h"
#include "menu/menu.h"
#include "pages/pages.h"
#include "pages/path_page.h"
#include "runtime/natives.h"
#include "settings/settings.h"

namespace {

// A second Clear Path select within this time clears.
constexpr int32_t kClearConfirmMs = 3000;
// Room for each message built here; snprintf cuts a longer text short rather than overrun the
// buffer.
constexpr size_t kTextCapacity = 64;

void Refuse(const char* text) {
    ShowMenuMessage(text);
}

// The camera must be on for anything that reads or moves it.
bool CameraReady() {
    if (duzezav_state.active) return true;
    Refuse("Start the camera first.");
    return false;
}

bool HasKeyframes() {
    if (camera_path.count > 0) return true;
    Refuse("The path has no keyframes.");
    return false;
}

// A message with one number in it, beside the current row.
void SayNumber(const char* format, int32_t number) {
    char text[kTextCapacity];
    // The number is cast to int because %d expects an int.
    std::snprintf(text, sizeof text, format, static_cast<int>(number));
    SetMenuMessage(menu.current_option, text);
}

}  // namespace

void AddKeyframe() {
    if (!CameraReady()) return;
    if (camera_path.count >= kMaxKeyframes) {
        Refuse("The path holds 32 keyframes.");
        return;
    }
    // The clamped pose goes in at the old count, and only then is the count raised.
    camera_path.keyframes[camera_path.count] = ClampPose(CurrentCameraPose());
    camera_path.count += 1;
    // Keyframes are numbered from 1, so the new one's number equals the new count.
    path_page.keyframe = camera_path.count;
    // The rebuild gives the Keyframe row its new range and value.
    RebuildPage(true);
    SayNumber("Keyframe %d added.", camera_path.count);
}

void PlayPath() {
    if (!CameraReady()) return;
    if (camera_path.count < 2) {
        Refuse("Add at least two keyframes.");
        return;
    }
    StartPathPlayback();
    // Playback starts first, then the menu is closed.
    CloseMenu();
}

void MoveToKeyframe() {
    // The selection follows the row even when the checks below refuse.
    path_page.keyframe = menu.int_value[kKeyframeRow];
    if (!HasKeyframes() || !CameraReady()) return;
    // The keyframe number is 1-based: keyframe 3 is keyframes[2].
    ApplyCameraPose(camera_path.keyframes[path_page.keyframe - 1]);
    SayNumber("Camera at keyframe %d.", path_page.keyframe);
}

void ReplaceKeyframe() {
    if (!HasKeyframes() || !CameraReady()) return;
    // Uses the stored selection rather than the row's value.
    camera_path.keyframes[path_page.keyframe - 1] = ClampPose(CurrentCameraPose());
    SayNumber("Keyframe %d replaced.", path_page.keyframe);
}

void DeleteKeyframe() {
    if (!HasKeyframes()) return;
    const int32_t deleted = path_page.keyframe;
    // Shifts later keyframes down one: deleting 2 of 4 copies [2] to [1] and [3] to [2], then the
    // count becomes 3.
    for (int32_t k = deleted; k < camera_path.count; ++k) {
        camera_path.keyframes[k - 1] = camera_path.keyframes[k];
    }
    camera_path.count -= 1;
    // The rebuild clamps the selection to the new count: deleting keyframe 3 of 3 leaves keyframe
    // 2 selected.
    RebuildPage(true);
    SayNumber("Keyframe %d deleted.", deleted);
}

void SetPathDuration() {
    camera_path.duration_s = menu.float_value[kDurationRow];
}

void SetPathEasing() {
    camera_path.easing = static_cast<Easing>(menu.list_index[kEasingRow]);
}

void TogglePathLoop() {
    camera_path.loop = !camera_path.loop;
    menu.int_max[kLoopRow] = camera_path.loop ? 1 : 0;
    SetMenuMessage(menu.current_option, camera_path.loop ? "Loop: On" : "Loop: Off");
}

void SetPathSlot() {
    // The list index counts from 0, slots from 1.
    path_page.slot = menu.list_index[kSlotRow] + 1;
}

void LoadPath() {
    const int32_t slot = path_page.slot;
    // The read writes straight into the path in memory.
    const StoredPathRead read = ReadStoredPath(slot, &camera_path);
    if (!read.found) {
        SayNumber("Slot %d is empty.", slot);
        return;
    }
    // With keyframes loaded, the selection returns to the first and the page is rebuilt.
    if (read.keyframes > 0) {
        path_page.keyframe = 1;
        // The shown easing follows the loaded path.
        menu.list_index[kEasingRow] = static_cast<int32_t>(camera_path.easing);
        RebuildPage(true);
    }
    char text[kTextCapacity];
    // Reports unread keyframes when there are any, with the plural only for more than one.
    if (read.unreadable > 0) {
        std::snprintf(text, sizeof text, "Path %d: %d keyframe%s could not be read.",
                      static_cast<int>(slot), static_cast<int>(read.unreadable),
                      read.unreadable == 1 ? "" : "s");
    } else {
        std::snprintf(text, sizeof text, "Path %d loaded: %d keyframes.", static_cast<int>(slot),
                      static_cast<int>(read.keyframes));
    }
    SetMenuMessage(menu.current_option, text);
}

void SavePath() {
    if (!HasKeyframes()) return;
    // Writes the path into the settings document; SaveSettings then writes the file.
    WriteStoredPath(path_page.slot, camera_path);
    // A failed save has reported itself.
    if (SaveSettings()) SayNumber("Path saved to slot %d.", path_page.slot);
}

void ClearPath() {
    if (!HasKeyframes()) return;
    const int32_t now = GetGameTimeMs();
    // A first select, or one more than 3000 ms after the ask, only arms the clear: asked at 10000,
    // a select at 12500 clears, one at 13500 asks again.
    if (!path_page.clear_asked || now - path_page.clear_asked_ms > kClearConfirmMs) {
        path_page.clear_asked = true;
        path_page.clear_asked_ms = now;
        SayNumber("Select again to clear %d keyframes.", camera_path.count);
        return;
    }
    // Disarmed so the next clear asks again.
    path_page.clear_asked = false;
    // The keyframes stay in the array, but a count of 0 leaves none in use.
    camera_path.count = 0;
    // The rebuild sets the selection to 0 and the Keyframe row's range to 0..0.
    RebuildPage(true);
    SetMenuMessage(menu.current_option, "Path cleared.");
}
