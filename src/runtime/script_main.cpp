/*
 * Sets the start-up state once, then runs one pass per game frame forever, yielding to the host
 * after each pass. A pass updates the camera first, then stops early while the local player is
 * inactive or the game blocks the script. Settings are read once, on the first pass past that
 * check, even while the menu is blocked or closed. Only an open menu reads input, draws, and asks
 * for its textures.
 */
#include "runtime/script_main.h"

#include "camera/camera.h"
#include "menu/menu.h"
#include "render/render.h"
#include "runtime/natives.h"
#include "seam/host_functions.h"
#include "settings/settings.h"

namespace {

// Requested and checked in order while the open menu lacks its textures.
void LoadMenuTextures() {
    for (const char* dict : kMenuTextureDictionaries) RequestTextureDict(dict, false);
    for (const char* dict : kMenuTextureDictionaries) {
        if (!IsTextureDictLoaded(dict)) return;  // asked again next pass
    }
    menu.textures_loaded = true;
}

}  // namespace

void ScriptMain() {
    RunFrameLoop();
}

void InitScriptState() {
    InitMenu();
    menu_open = false;
    settings_loaded = false;
    duzezav_state.heading = 0.0f;
    duzezav_state.pitch = 0.0f;
    duzezav_state.roll = 0.0f;
    duzezav_state.hud_visible = true;
    duzezav_state.active = false;
    duzezav_state.start_notice_pending = true;
}

void RunFrameLoop() {
    InitScriptState();
    for (;;) {
        RunFramePass();
        scriptWait(0);
    }
}

void RunMenuTurn() {
    SuppressGameControls();
    UpdateMenuFrame();
    // While an action waits, the pass reads no new input.
    if (menu.pending_action == kPendingNone) {
        HandleNavigation();
        HandleSelectBack();
    }
    ProcessPendingAction();
}

void RunFramePass() {
    CameraFrameUpdate();
    if (!IsPlayerActive(GetLocalPlayer())) return;
    if (IsGameBlockingScript()) return;
    if (!settings_loaded) LoadSettings();
    if (IsGameBlockingMenu()) return;
    if (!menu_open) return;

    RunMenuTurn();
    DrawMenuFrame();
    DrawMenuBody();
    // Textures are requested after the first draw, so the menu draws without them until every
    // dictionary reports loaded.
    if (!menu.textures_loaded) LoadMenuTextures();
}
