// The drawing primitives: sprites, styled text, and the builders that write the
// game's text markup. Sizes in markup are pixels, given by callers as a
// percentage of the game window's client width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Width in pixels of the game window's client area; 0 until the first
// RefreshClientWidth. Every markup size is converted with it.
extern int32_t client_width;

struct RgbColour {
    int32_t red;
    int32_t green;
    int32_t blue;
};

// Reads the game window's client width into client_width. When the window
// cannot be found or its client area cannot be read, the previous width stays.
void RefreshClientWidth();

// The style of the next text: scale, opaque colour, centring, no shadow.
void SetTextStyle(float scale_x, float scale_y, int32_t red, int32_t green, int32_t blue,
                  bool centred);

// A fresh buffer for one text item, with room for the longest markup the
// program writes, so that building the item allocates once.
std::string NewMarkupBuffer();

// Draws one markup text at (x, y) in screen units with the style set just before.
void DrawMarkupText(const std::string& text, float x, float y);

// One sprite centred at (x, y), width and height in screen units, no rotation.
void DrawSpriteRgb(const char* dictionary, const char* texture, float x, float y, float width,
                   float height, RgbColour colour, int32_t alpha);

// Markup pieces the callers write themselves.
inline constexpr std::string_view kFontClose = "</FONT>";
inline constexpr std::string_view kParagraphClose = "</p></textformat>";
inline constexpr std::string_view kHairSpace = "&#x0200A;";

// A markup size given in percent of client_width, in whole pixels: computed in
// single precision and truncated toward zero.
int32_t MarkupPixels(float percent);

// "~s~<FONT FACE='face' SIZE='S' letterSpacing='0.0' kerning='1'>"; the caller
// closes it with kFontClose.
void AppendFontTag(std::string& buffer, std::string_view face, float size);

// "~s~<textformat RIGHTMARGIN='M'><p align='align'>"; the margin attribute only
// when right_margin is not 0, the alignment only when align is not empty. The
// caller closes it with kParagraphClose.
void AppendTextFormatTag(std::string& buffer, float right_margin, std::string_view align);

// An inline image of dictionary/texture, size pixels wide and high.
void AppendImageTag(std::string& buffer, std::string_view dictionary, std::string_view texture,
                    float size);

// value in decimal.
void AppendDecimal(std::string& buffer, int32_t value);

// value widened to double in fixed notation with the given number of decimals,
// rounded as printf's "%.*f" rounds; 0 decimals writes no point, and a negative
// count means 6, as with printf. The same digits on every platform.
void AppendFixed(std::string& buffer, float value, int32_t decimals);
