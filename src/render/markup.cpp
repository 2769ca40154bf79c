// The drawing primitives that go to the game: window width, text style, text
// and sprite draws.
#include "render/markup.h"

#include "runtime/natives.h"
#include "seam/platform_calls.h"

void RefreshClientWidth() {
    HWND window = FindWindowA("sgaWindow", "Red Dead Redemption 2");
    if (window == nullptr) {
        return;
    }
    RECT rect{};
    if (GetClientRect(window, &rect) == 0) {
        return;
    }
    // A client rectangle starts at 0, so its right edge is the width.
    client_width = static_cast<int32_t>(rect.right);
}

void SetTextStyle(float scale_x, float scale_y, int32_t red, int32_t green, int32_t blue,
                  bool centred) {
    SetTextScale(scale_x, scale_y);
    SetTextColour(red, green, blue, 255);
    SetTextCentred(centred);
    SetTextShadow(0, 0, 0, 0, 0);
}

void DrawMarkupText(const MarkupText& text, float x, float y) {
    // A text that lost a piece would show something else than was meant.
    const char* shown = text.overflowed ? kTextTooLong : text.bytes;
    GameString handle = LiteralString(shown);
    DrawText(handle, x, y);
}

void DrawSpriteRgb(const char* dictionary, const char* texture, float x, float y, float width,
                   float height, RgbColour colour, int32_t alpha) {
    DrawSprite(dictionary, texture, x, y, width, height, 0.0f, colour.red, colour.green,
               colour.blue, alpha, 1);
}
