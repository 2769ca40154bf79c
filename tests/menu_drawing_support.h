// Pages for the menu drawing tests: the option table filled directly, as the
// menu framework would leave it, and the drawn picture searched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"

namespace menudraw {

// "Option i", the label of row i of every test page.
const char* Label(int32_t i);

class MenuPage {
  public:
    explicit MenuPage(sim::Game& game) : game_(game) {}

    // The menu's look and scroll constants as InitMenu sets them, and a page
    // titled "SETTINGS" of count Actions, the first highlighted, the window
    // unscrolled, no message, textures loaded.
    void Actions(int32_t count);
    // Scroll steps down, as navigation takes them.
    void ScrollDown(int32_t steps);
    // A message beside an option, set now.
    void SetMessage(int32_t option, const char* text);
    // This frame's picture: the frame, then the body.
    void Draw();

    std::vector<const sim::SpriteDraw*> Sprites(const std::string& texture) const;
    // The first sprite of a texture, or null.
    const sim::SpriteDraw* Sprite(const std::string& texture) const;
    const sim::SpriteDraw* SpriteWithAlpha(const std::string& texture, int32_t alpha) const;
    // The text with exactly this markup, or null.
    const sim::TextDraw* TextWithMarkup(const std::string& markup) const;

  private:
    sim::Game& game_;
};

}  // namespace menudraw
