/*
 * Builds menu pages for the drawing tests by writing the global menu table directly, then searches
 * the sim::Game draw list the menu code fills. Actions must come first on each page: it runs
 * InitMenuStyle and resets every option and the scroll and message state. ScrollDown and
 * SetMessage then adjust that state. Draw replaces the game's draw list before running
 * DrawMenuFrame and DrawMenuBody. The lookups therefore see only the latest frame, and their
 * pointers point into that list.
 */
#include "menu_drawing_support.h"

#include <cstdio>

#include "menu/menu.h"
#include "render/render.h"

namespace menudraw {

// The labels are built once, with kMaxOptions + 1 entries, and never changed, so the returned
// pointers stay valid. at() throws for an index outside them.
const char* Label(int32_t i) {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> all;
        for (int k = 0; k < kMaxOptions + 1; ++k) all.push_back("Option " + std::to_string(k));
        return all;
    }();
    return labels.at(static_cast<size_t>(i)).c_str();
}

void MenuPage::Actions(int32_t count) {
    InitMenuStyle();
    // Every option slot is reset, not just the first count, so kinds or texts from an earlier page
    // cannot show.
    for (int32_t i = 0; i < kMaxOptions; ++i) {
        menu.label[i] = Label(i);
        menu.kind[i] = kAction;
        menu.notify_on_change[i] = false;
        menu.int_value[i] = 0;
        menu.int_max[i] = 0;
        menu.float_value[i] = 0.0f;
        menu.text[i] = nullptr;
    }
    // A count of 0 gives -1, which is how the empty page is set up.
    menu.last_option = count - 1;
    menu.current_option = 0;
    menu.title = "SETTINGS";
    menu.scroll_y = 0.09f;
    menu.scroll_top_y = 0.09f;
    menu.row_height = 0.04f;
    menu.max_visible_index = 12;
    menu.last_visible_option = 12;
    menu.scroll_anchor_row = 6;
    menu.message_time = 0;
    menu.message_option = 0;
    menu.message_text[0] = '\0';
    menu.textures_loaded = true;
}

// Each step moves the window one row. From 0.09 with row height 0.04, five steps leave scroll_y
// near -0.11 and last_visible_option at 17.
void MenuPage::ScrollDown(int32_t steps) {
    for (int32_t k = 0; k < steps; ++k) {
        menu.scroll_y -= menu.row_height;
        menu.last_visible_option += 1;
    }
}

void MenuPage::SetMessage(int32_t option, const char* text) {
    // "%s" with the buffer's size copies the text, cut to fit and NUL-terminated.
    std::snprintf(menu.message_text, sizeof menu.message_text, "%s", text);
    menu.message_option = option;
    // The message is stamped with the current game time. Tests set message_time to 0 to show an
    // unset message.
    menu.message_time = game_.GameTimeMs();
}

void MenuPage::Draw() {
    game_.draw = sim::DrawList{};
    DrawMenuFrame();
    DrawMenuBody();
}

// The pointers refer to game_.draw.sprites and are stale once the next Draw replaces that list.
std::vector<const sim::SpriteDraw*> MenuPage::Sprites(const std::string& texture) const {
    std::vector<const sim::SpriteDraw*> found;
    for (const sim::SpriteDraw& sprite : game_.draw.sprites) {
        if (sprite.texture == texture) found.push_back(&sprite);
    }
    return found;
}

const sim::SpriteDraw* MenuPage::Sprite(const std::string& texture) const {
    const auto found = Sprites(texture);
    return found.empty() ? nullptr : found[0];
}

// Returns the first sprite of the texture whose alpha also matches, which separates the alpha-155
// message box from the row backgrounds.
const sim::SpriteDraw* MenuPage::SpriteWithAlpha(const std::string& texture, int32_t alpha) const {
    for (const sim::SpriteDraw* sprite : Sprites(texture)) {
        if (sprite->colour.alpha == alpha) return sprite;
    }
    return nullptr;
}

const sim::TextDraw* MenuPage::TextWithMarkup(const std::string& markup) const {
    for (const sim::TextDraw& text : game_.draw.texts) {
        if (text.markup == markup) return &text;
    }
    return nullptr;
}

}  // namespace menudraw
