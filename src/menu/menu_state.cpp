/*
 * Holds the menu's state globals; InitMenu resets the queued action, textures and prompt owner.
 */
#include "menu/menu.h"

MenuState menu;
bool menu_open;
bool menu_prompts_active;

void InitMenu() {
    menu.pending_action = kPendingNone;
    menu.textures_loaded = false;
    menu_prompts_active = true;
}
