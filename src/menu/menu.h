// The settings menu's framework: its state, input and actions.
#pragma once

#include <cstdint>

// What the input handlers queued for ProcessPendingAction.
enum PendingAction : int32_t {
    kPendingNone = 0,
    kPendingSelect = 1,
    kPendingClose = 2,
    kPendingKeyboard = 3,
};

struct MenuState {
    int32_t pending_action;
    bool textures_loaded;
};

extern MenuState menu;
// The settings menu is open.
extern bool menu_open;
// The prompt bar carries the menu's prompts (true) or the camera's legend (false).
extern bool menu_prompts_active;

// Sets the menu state to its start values.
void InitMenu();

// The menu's turn in a frame, in the loop's order.
void SuppressGameControls();
void UpdateMenuFrame();
void HandleNavigation();
void HandleSelectBack();
void ProcessPendingAction();
