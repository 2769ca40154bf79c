// SELECT, BACK and the keyboard request: entering and leaving pages, queuing
// an option's action, and carrying out what was queued.
#include <cassert>

#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// The menu's controls are blocked for the game by SuppressGameControls, so they are read through
// the blocked-control query.
bool Activated(uint32_t control) {
    return IsBlockedControlActivated(kMenuControlGroup, control);
}

// The page is cleared at the old level, which drops that level's frame function. The builder is
// stored at level-1, where RunPageBuilder looks for it. The new page starts on row 0.
void EnterSubmenu(PageBuilder submenu) {
    menu.saved_option[menu.level] = menu.current_option;
    menu.current_option = 0;
    ClearPage();
    menu.level += 1;
    assert(menu.level < kMaxLevels);
    menu.page_builders[menu.level - 1] = submenu;
    RunPageBuilder();
    BuildMenuPrompts();
}

// Rebuilds the parent page with its stored builder and saved highlight. The slot cleared
// afterwards is the one the left page's builder used.
void LeavePage() {
    ClearPage();
    menu.level -= 1;
    RunPageBuilder();
    RestoreCurrentOption();
    BuildMenuPrompts();
    menu.page_builders[menu.level] = nullptr;
}

}  // namespace

// When the option has neither an action nor a submenu, the return skips this pass's BACK and
// keyboard checks.
void HandleSelectBack() {
    // No SELECT while a held control repeats fast.
    if (menu.repeat_delay == kRepeatDelay && Activated(kControlAccept)) {
        PlayMenuSound("SELECT");
        const int32_t o = menu.current_option;
        if (menu.action[o]) {
            menu.pending_action = kPendingSelect;
        } else if (menu.submenu[o]) {
            EnterSubmenu(menu.submenu[o]);
        } else {
            return;
        }
    }
    // BACK at level 0 queues a close rather than leaving a page.
    if (Activated(kControlBack)) {
        PlayMenuSound("BACK");
        if (menu.level >= 1) {
            LeavePage();
        } else {
            menu.pending_action = kPendingClose;
        }
    } else if (Activated(kControlKeyboard)) {
        menu.pending_action = kPendingKeyboard;
    }
}

// An empty text option opens the keyboard and returns with the select still queued. CloseMenu
// clears the queue itself. A keyboard request is dropped for options that do not take typed
// values.
void ProcessPendingAction() {
    const int32_t o = menu.current_option;
    switch (menu.pending_action) {
        case kPendingSelect:
            // A text option with nothing in it asks for its text first.
            if (menu.kind[o] == kTextEditable && IsStringNullOrEmpty(menu.text[o])) {
                EditWithKeyboard();
                return;
            }
            if (menu.action[o]) menu.action[o]();
            menu.pending_action = kPendingNone;
            break;
        case kPendingClose:
            CloseMenu();
            break;
        case kPendingKeyboard:
            menu.pending_action = kPendingNone;
            if (IsEditableKind(menu.kind[o])) EditWithKeyboard();
            break;
        default:
            break;
    }
}
