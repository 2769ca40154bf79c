// The option table and page levels: the menu's start values, emptying a page,
// rebuilding it in place and taking the highlight back to a saved option.
#include <algorithm>
#include <cassert>

#include "menu/menu_internal.h"
#include "pages/pages.h"
#include "render/render.h"
#include "runtime/natives.h"

MenuState menu;
bool menu_open;
bool menu_prompts_active;

void InitMenu() {
    // Every option field, list index, prompt record and level entry starts
    // empty; the fields below have other start values.
    menu = MenuState{};
    menu.last_option = -1;
    menu.title = "";
    menu.scroll_top_y = 0.09f;
    menu.scroll_y = menu.scroll_top_y;
    menu.row_height = 0.04f;
    menu.max_visible_index = 12;
    menu.last_visible_option = menu.max_visible_index;
    menu.scroll_anchor_row = 6;
    menu.repeat_delay = kRepeatDelay;
    menu.last_step_time = GetGameTimeMs();
    menu.hold_start_time = GetGameTimeMs();
    menu.held_control = kControlUp;
    menu.sound_id = -1;
    menu.last_reset_time = -1;
    menu.last_menu_prompt = -1;
    menu.last_page_prompt = -1;
    menu_prompts_active = true;
    InitMenuStyle();
}

bool IsEditableKind(OptionKind kind) {
    return kind == kFloatEditable || kind == kTextEditable || kind == kIntEditable;
}

void ScrollDown() {
    menu.scroll_y -= menu.row_height;
    menu.last_visible_option += 1;
}

void ScrollUp() {
    menu.scroll_y += menu.row_height;
    menu.last_visible_option -= 1;
}

void RunPageBuilder() {
    if (menu.level == 0) {
        BuildMainPage(0);
    } else {
        menu.page_builders[menu.level - 1](menu.level - 1);
    }
    // Capacities are the builders' promise; a debug build holds them to it.
    assert(menu.last_option < kMaxOptions);
    assert(menu.last_page_prompt < kMaxPrompts);
}

void ClearPage() {
    for (int32_t i = 0; i <= menu.last_option; ++i) {
        menu.label[i] = nullptr;
        menu.kind[i] = kAction;
        menu.int_max[i] = 0;
        menu.submenu[i] = nullptr;
        menu.action[i] = nullptr;
        menu.notify_on_change[i] = false;
        menu.int_value[i] = 0;
        menu.float_value[i] = 0.0f;
        menu.float_max[i] = 0.0f;
        menu.text[i] = nullptr;
        menu.int_min[i] = 0;
        menu.list_min[i] = 0;
        menu.keyboard_max_length[i] = 0;
        menu.float_min[i] = 0.0f;
    }
    menu.page_frame_functions[menu.level] = nullptr;
    DeleteAllPrompts();
    menu.scroll_y = menu.scroll_top_y;
    menu.last_visible_option = menu.max_visible_index;
    menu.last_option = -1;
    menu.pending_action = kPendingNone;
    menu.keyboard_state = 0;
    menu.message_time = 0;
}

void RestoreCurrentOption() {
    // An empty page keeps the highlight on row 0, which reads as a cleared
    // option, instead of at -1, which no table has.
    menu.current_option = std::max(0, std::min(menu.saved_option[menu.level], menu.last_option));
    menu.saved_option[menu.level] = 0;
    if (menu.last_option > menu.max_visible_index && menu.current_option > menu.scroll_anchor_row) {
        for (int32_t i = menu.scroll_anchor_row + 1;
             i <= menu.current_option && i < menu.last_option - menu.scroll_anchor_row + 1; ++i) {
            ScrollDown();
        }
    }
}

void RebuildPage(bool keep_current) {
    if (keep_current) menu.saved_option[menu.level] = menu.current_option;
    ClearPage();
    RunPageBuilder();
    RestoreCurrentOption();
    BuildMenuPrompts();
}
