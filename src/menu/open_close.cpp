// Opening and closing the menu, with the prompt bar handed between the menu
// and the camera's controls legend.
#include "camera/camera.h"
#include "menu/menu_internal.h"
#include "runtime/natives.h"

void OpenMenu() {
    menu_prompts_active = true;
    DeleteAllPrompts();  // the legend goes
    menu_open = true;
    RebuildPage(false);
    PlayMenuSound("SELECT");
}

void CloseMenu() {
    menu.pending_action = kPendingNone;
    ClearPage();
    menu.textures_loaded = false;
    for (const char* dict : kMenuTextureDictionaries) {
        if (IsTextureDictLoaded(dict)) ReleaseTextureDict(dict);
    }
    menu_open = false;
    BuildControlsLegend();
    // The legend shows only while the camera's HUD does.
    for (int32_t r = 0; r < kLegendPromptCount; ++r) {
        PromptSetVisible(menu.page_prompts[r].handle, duzezav_state.hud_visible);
    }
}
