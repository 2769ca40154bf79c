// The menu's hold on the game's controls and its per-frame upkeep.
#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// Read by the menu itself; blocked so that the game does not act on them too.
constexpr uint32_t kClaimedControls[] = {kShownStepFaster, kShownStepSlower, kLowerControl,
                                         kRaiseControl,    kControlSlower,   kControlFaster,
                                         kControlAccept,   kControlBack};
// The four directions stay readable through the plain control queries.
constexpr uint32_t kAllowedControls[] = {kControlUp, kControlDown, kControlLeft, kControlRight};

// Game actions that would fire while the user works the menu.
constexpr BlockedControl kDisabledControls[] = {
    {0, kGameAction16}, {0, kGameAction17}, {0, kGameAction10}, {0, kGameAction11},
    {0, kGameAction18}, {0, kGameAction19}, {0, kGameAction5},  {0, kGameAction6},
    {0, kGameAction7},  {0, kGameAction20}, {0, kGameAction14}, {0, kGameAction21},
    {0, kGameAction15}, {0, kGameAction22}, {0, kGameAction13}, {0, kGameAction12},
    {0, kGameAction23}, {0, kGameAction24}, {0, kGameAction25}, {0, kGameAction26},
    {0, kGameAction27}, {2, kGameAction15}, {0, kGameAction8},  {0, kGameAction28},
    {0, kGameAction29},
};

}  // namespace

void SuppressGameControls() {
    for (uint32_t control : kClaimedControls) BlockControlB(kMenuControlGroup, control);
    for (uint32_t control : kAllowedControls) AllowControl(0, control, true);
    for (const BlockedControl& entry : kDisabledControls)
        BlockControl(entry.group, entry.control, false);
    if (IsEditableKind(menu.kind[menu.current_option])) {
        for (uint32_t control : kSilencedWhileTyping) BlockControl(0, control, false);
    }
}

void UpdateMenuFrame() {
    if (PageFrameFunction frame_function = menu.page_frame_functions[menu.level]) frame_function();
    const int32_t now = GetGameTimeMs();
    if (now - menu.message_time > kMessageLifetime) menu.message_time = 0;
    if (menu.last_menu_prompt != -1) UpdateMenuPromptVisibility();
}
