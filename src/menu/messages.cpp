// The menu's feedback: its sounds and the short message beside an option.
#include <cstring>

#include "camera/camera.h"
#include "menu/menu_internal.h"
#include "runtime/natives.h"

void CopyText(char* dest, size_t capacity, const char* text) {
    size_t length = text ? std::strlen(text) : 0;
    if (length >= capacity) {
        length = capacity - 1;
        // Back off to the start of a character so no half of one is kept.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) --length;
    }
    if (length > 0) std::memcpy(dest, text, length);
    dest[length] = '\0';
}

void PlayMenuSound(const char* name) {
    if (menu.sound_id == -1) menu.sound_id = NewSoundId();
    PlayUiSound(menu.sound_id, name, "HUD_SHOP_SOUNDSET", true);
}

void ShowMenuMessage(const char* text) {
    if (!IsGameBlockingMenu() && menu_open) {
        menu.message_option = menu.current_option;
        menu.message_time = GetGameTimeMs();
        CopyText(menu.message_text, sizeof menu.message_text, text);
        PlayMenuSound("NAV_ERROR");
    } else {
        ShowNotification(text);
    }
}

void SetMenuMessage(int32_t option, const char* text) {
    menu.message_option = option;
    CopyText(menu.message_text, sizeof menu.message_text, text);
    menu.message_time = GetGameTimeMs();
}
