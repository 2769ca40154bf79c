// Moving the highlight and changing values: the four directions with repeat
// and hold acceleration, and the accept control's list advance and change
// notification.
#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// A navigation control steps when it was pressed this frame, or when it is
// held and the repeat delay has passed since the last step.
bool Steps(uint32_t control, int32_t now) {
    const bool steps = IsControlJustDown(kMenuControlGroup, control) ||
                       (IsControlHeld(kMenuControlGroup, control) &&
                        now - menu.last_step_time > menu.repeat_delay);
    if (steps) menu.last_step_time = now;
    return steps;
}

void MoveDown() {
    PlayMenuSound("NAV_DOWN");
    if (menu.current_option < menu.last_option) {
        menu.current_option += 1;
        if (menu.last_option > menu.max_visible_index &&
            menu.scroll_anchor_row < menu.current_option &&
            menu.current_option < menu.last_option - menu.scroll_anchor_row + 1) {
            ScrollDown();
        }
    } else {
        menu.current_option = 0;
        menu.last_visible_option = menu.max_visible_index;
        menu.scroll_y = menu.scroll_top_y;
    }
}

void MoveUp() {
    PlayMenuSound("NAV_UP");
    if (menu.current_option >= 1) {
        menu.current_option -= 1;
        if (menu.last_option > menu.max_visible_index &&
            menu.scroll_anchor_row - 1 < menu.current_option &&
            menu.current_option < menu.last_option - menu.scroll_anchor_row) {
            ScrollUp();
        }
    } else if (menu.last_option >= 0) {  // an empty page keeps its highlight on row 0
        if (menu.last_option > menu.max_visible_index) {
            for (int32_t i = menu.scroll_anchor_row;
                 i <= menu.last_option && i < menu.last_option - menu.scroll_anchor_row; ++i) {
                ScrollDown();
            }
        }
        menu.current_option = menu.last_option;
    }
}

// The step of a Float option: its decimals choose it, and with three or more
// the slower and faster controls do.
float FloatStep(int32_t decimals) {
    switch (decimals) {
        case 0:
            return 1.0f;
        case 1:
            return 0.1f;
        case 2:
            return 0.01f;
        default:
            break;
    }
    if (decimals < 0) return 0.01f;
    if (Held(kMenuControlGroup, kControlSlower)) return 0.001f;
    if (Held(kMenuControlGroup, kControlFaster)) return 0.1f;
    return 0.01f;
}

// One step of a list index with wrap-around between first and last.
void StepIndex(int32_t& index, int32_t first, int32_t last, int32_t direction) {
    if (direction > 0) {
        index = index == last ? first : index + 1;
    } else {
        index = index == first ? last : index - 1;
    }
}

// LEFT (-1) or RIGHT (+1) on the current option.
void Change(int32_t direction) {
    const int32_t o = menu.current_option;
    const char* sound = direction > 0 ? "NAV_RIGHT" : "NAV_LEFT";
    switch (menu.kind[o]) {
        case kInt:
        case kIntAlt:
        case kIntEditable:
            StepIndex(menu.int_value[o], menu.int_min[o], menu.int_max[o], direction);
            PlayMenuSound(sound);
            break;
        case kFloat:
        case kFloatEditable: {
            const float step = FloatStep(menu.int_value[o]);
            if (direction > 0) {
                if (menu.float_value[o] >= menu.float_max[o]) {
                    menu.float_value[o] = menu.float_min[o];
                } else {
                    menu.float_value[o] += step;
                }
            } else {
                if (menu.float_value[o] <= menu.float_min[o]) {
                    menu.float_value[o] = menu.float_max[o];
                } else {
                    menu.float_value[o] -= step;
                }
            }
            PlayMenuSound(sound);
            break;
        }
        case kList:
        case kListAlt: {
            int32_t& index = menu.kind[o] == kList ? menu.list_index[o] : menu.list_index_alt[o];
            StepIndex(index, menu.list_min[o], menu.int_max[o], direction);
            PlayMenuSound(sound);
            // The builder shows the text that belongs to the new index.
            RebuildPage(true);
            break;
        }
        case kToggle:
            // The change notification does the switching.
            if (menu.notify_on_change[o]) PlayMenuSound(sound);
            break;
        default:
            break;
    }
}

void ChangeLeft() {
    Change(-1);
}
void ChangeRight() {
    Change(+1);
}

struct NavigationControl {
    uint32_t control;
    void (*act)();
    bool changes_value;
};
// Tried in this order; the first that steps ends the tests of the pass.
constexpr NavigationControl kNavigationControls[] = {
    {kControlDown, MoveDown, false},
    {kControlUp, MoveUp, false},
    {kControlLeft, ChangeLeft, true},
    {kControlRight, ChangeRight, true},
};

}  // namespace

void UpdateHoldAcceleration(uint32_t control) {
    if (IsControlHeld(kMenuControlGroup, control)) {
        menu.held_control = control;
        const int32_t now = GetGameTimeMs();
        if (now - menu.hold_start_time > kHoldBeforeFastRepeat) {
            menu.repeat_delay = kFastRepeatDelay;
            menu.hold_start_time = now;
        }
    } else if (menu.held_control == control) {
        // Letting go of the last held control: the next hold starts afresh.
        menu.repeat_delay = kRepeatDelay;
        menu.hold_start_time = GetGameTimeMs();
    }
}

void HandleNavigation() {
    const int32_t now = GetGameTimeMs();
    bool changed = false;
    bool acted = false;
    for (const NavigationControl& entry : kNavigationControls) {
        if (Steps(entry.control, now)) {
            entry.act();
            changed = entry.changes_value;
            acted = true;
            break;
        }
        UpdateHoldAcceleration(entry.control);
    }
    if (!acted && IsControlJustDown(kMenuControlGroup, kControlAccept)) {
        changed = true;
        const int32_t o = menu.current_option;
        if ((menu.kind[o] == kList || menu.kind[o] == kListAlt) && menu.int_min[o] == 1) {
            int32_t& index = menu.kind[o] == kList ? menu.list_index[o] : menu.list_index_alt[o];
            StepIndex(index, menu.list_min[o], menu.int_max[o], +1);
            RebuildPage(true);
        }
    }
    // The option is read afresh: a list change has rebuilt the page.
    const int32_t o = menu.current_option;
    if (changed && menu.notify_on_change[o] && menu.action[o]) menu.action[o]();
}
