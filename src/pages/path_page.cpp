// "CAMERA PATH": keyframes of the path in memory, its timing, playing it, and
// the stored paths of the settings file.
#include "pages/path_page.h"

#include "cinema/path_store.h"
#include "cinema/playback.h"
#include "pages/page_builder.h"
#include "pages/pages.h"

PathPageState path_page = {0, 1, 0, false};

namespace {

constexpr const char* kPathTitle = "CAMERA PATH";
constexpr const char* kEasingNames[kEasingCount] = {"Linear", "Ease In-Out", "Ease In", "Ease Out"};
constexpr const char* kSlotNames[] = {"1", "2", "3", "4", "5"};
// Typed durations up to "600.0".
constexpr int32_t kDurationTypedLength = 5;

void AppendAction(const char* label, OptionAction action) {
    const int32_t option = AppendOption(kAction, label);
    menu.action[option] = action;
}

// A list keeps its index across the rebuild that each change causes, so
// while the page is shown the index is the choice; a page entered afresh
// shows the path's own value.
int32_t AppendList(const char* label, OptionAction action, int32_t count, int32_t value,
                   bool entering) {
    const int32_t option = AppendOption(kList, label);
    menu.action[option] = action;
    menu.notify_on_change[option] = true;
    menu.list_min[option] = 0;
    menu.int_max[option] = count - 1;
    int32_t& index = menu.list_index[option];
    if (entering || index < 0 || index >= count) index = value;
    return option;
}

}  // namespace

void BuildPathPage(int32_t) {
    const bool entering = menu.title != kPathTitle;
    menu.title = kPathTitle;
    const int32_t count = camera_path.count;
    if (path_page.keyframe > count) path_page.keyframe = count;
    if (path_page.keyframe < 1 && count > 0) path_page.keyframe = 1;

    AppendAction("Add Keyframe", AddKeyframe);
    AppendAction("Play Path", PlayPath);
    const int32_t keyframe = AppendOption(kInt, "Keyframe");
    menu.action[keyframe] = MoveToKeyframe;
    menu.notify_on_change[keyframe] = true;
    menu.int_min[keyframe] = count > 0 ? 1 : 0;
    menu.int_max[keyframe] = count;
    menu.int_value[keyframe] = path_page.keyframe;
    AppendAction("Replace Keyframe", ReplaceKeyframe);
    AppendAction("Delete Keyframe", DeleteKeyframe);

    const int32_t duration = AppendOption(kFloatEditable, "Duration");
    menu.action[duration] = SetPathDuration;
    menu.notify_on_change[duration] = true;
    menu.float_value[duration] = camera_path.duration_s;
    menu.float_min[duration] = kMinPathSeconds;
    menu.float_max[duration] = kMaxPathSeconds;
    menu.int_value[duration] = 1;  // decimals
    menu.keyboard_max_length[duration] = kDurationTypedLength;

    const int32_t easing = AppendList("Easing", SetPathEasing, kEasingCount,
                                      static_cast<int32_t>(camera_path.easing), entering);
    menu.text[easing] = kEasingNames[menu.list_index[easing]];
    const int32_t loop = AppendOption(kToggle, "Loop");
    menu.action[loop] = TogglePathLoop;
    menu.int_max[loop] = camera_path.loop ? 1 : 0;
    const int32_t slot = AppendList("Slot", SetPathSlot, kPathSlots, path_page.slot - 1, entering);
    menu.text[slot] = kSlotNames[menu.list_index[slot]];

    AppendAction("Load Path from ini", LoadPath);
    AppendAction("Save Path to ini", SavePath);
    AppendAction("Clear Path", ClearPath);
}
