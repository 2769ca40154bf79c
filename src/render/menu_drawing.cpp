// The menu's body: the page title, one row per shown option (background,
// highlight, message, label, value) and the position counter.
#include <string>

#include "menu/menu.h"
#include "render/menu_layout.h"
#include "render/render.h"
#include "runtime/natives.h"

namespace {

constexpr float kBodySize = 1.1f;
// Values and right-hand texts end this far (percent of the width) from the
// window's right edge, which puts them at the row's right end.
constexpr float kValueMargin = 75.0f;
constexpr float kArrowSize = 0.6f;

void DrawStyledText(const std::string& text, float x, float y, RgbColour colour, bool centred) {
    SetTextStyle(0.0f, 0.33f, colour.red, colour.green, colour.blue, centred);
    DrawMarkupText(text, x, y);
}

void DrawTitle() {
    std::string text = NewMarkupBuffer();
    AppendFontTag(text, menu_style.title_font, 1.45f);
    if (menu.title != nullptr) text += menu.title;
    text += kFontClose;
    // The same place as the column centre, by its own sum.
    const float x = menu_style.menu_x + 0.225f - menu_style.menu_margin - 0.1125f;
    DrawStyledText(text, x, menu_style.menu_y - 0.02f, menu_style.title_text_colour, true);
}

// Four pieces framing the highlighted row.
void DrawHighlight(float cx, float anchor) {
    const float left = menu_style.menu_x - menu_style.menu_margin;
    const RgbColour colour = menu_style.highlight_colour;
    DrawSpriteRgb("menu_textures", "crafting_highlight_l", left + 0.003f, anchor - 0.036f, 0.01f,
                  0.035f, colour, 255);
    DrawSpriteRgb("menu_textures", "crafting_highlight_r", left + 0.222f, anchor - 0.036f, 0.01f,
                  0.035f, colour, 255);
    DrawSpriteRgb("menu_textures", "crafting_highlight_t", cx, anchor - 0.045f, 0.22f, 0.03f,
                  colour, 255);
    DrawSpriteRgb("menu_textures", "crafting_highlight_b", cx, anchor - 0.025f, 0.22f, 0.03f,
                  colour, 255);
}

void DrawMessage(float anchor, float text_y) {
    const float x = menu_style.menu_x;
    const float margin = menu_style.menu_margin;
    // The box grows with the message as the game counts its characters.
    const int32_t length = GetStringLength(menu.message_text);
    const float width = 0.06f * static_cast<float>(length + 2) / 10.0f;
    DrawSpriteRgb("generic_textures", "selection_box_bg_1d",
                  x - margin + width / 2.0f + 0.225f + 0.02f, anchor - 0.036f, width,
                  menu.row_height, menu_style.panel_colour, 155);
    std::string text = NewMarkupBuffer();
    AppendFontTag(text, menu_style.body_font, kBodySize);
    text += menu.message_text;
    text += kFontClose;
    DrawStyledText(text, x + 0.225f + 0.022f, text_y, menu_style.option_text_colour, false);
}

void DrawLabel(int32_t i, float text_y, RgbColour colour) {
    std::string text = NewMarkupBuffer();
    AppendTextFormatTag(text, 0.0f, "");
    AppendFontTag(text, menu_style.body_font, kBodySize);
    if (menu.label[i] != nullptr) text += menu.label[i];
    text += kFontClose;
    text += kParagraphClose;
    DrawStyledText(text, menu_style.menu_x + menu_style.menu_margin, text_y, colour, false);
}

// The value of a value kind, right-aligned, with arrows on both sides while
// it is the highlighted option and can be changed from here.
void DrawValue(int32_t i, float text_y, RgbColour colour) {
    if (menu.kind[i] == kAction) return;  // the common kind with nothing on the right
    const bool arrows = menu.textures_loaded && i == menu.current_option &&
                        (menu.kind[i] != kToggle || menu.notify_on_change[i]);
    std::string text = NewMarkupBuffer();
    AppendTextFormatTag(text, kValueMargin, "right");
    AppendFontTag(text, menu_style.body_font, kBodySize);
    if (arrows) AppendImageTag(text, "generic_textures", "selection_arrow_left", kArrowSize);
    // Kinds without a value (Action among them) draw nothing on the right.
    if (!AppendOptionValue(text, i)) return;
    text += kFontClose;
    text += kHairSpace;
    if (arrows) AppendImageTag(text, "generic_textures", "selection_arrow_right", kArrowSize);
    text += kParagraphClose;
    DrawStyledText(text, 0.0f, text_y, colour, false);
}

void DrawInfoText(int32_t i, float text_y, RgbColour colour) {
    std::string text = NewMarkupBuffer();
    AppendTextFormatTag(text, kValueMargin, "right");
    AppendFontTag(text, menu_style.body_font, kBodySize);
    if (menu.text[i] != nullptr) text += menu.text[i];
    text += kFontClose;
    text += kParagraphClose;
    DrawStyledText(text, menu_style.menu_x, text_y, colour, false);
}

void DrawRows(const MenuLayout& layout) {
    const float cx = layout.column_x;
    const float row = menu.row_height;
    float text_line = menu.scroll_y + 0.0065f;
    float slot_line = menu_style.menu_y + 0.0065f;
    for (int32_t i = 0; i <= menu.last_option; ++i) {
        text_line = text_line + row;
        // Options past the window's end or above its top are not shown; the
        // slot line moves only for shown ones, so they fill the same slots.
        if (i > menu.last_visible_option || !(text_line > menu.scroll_top_y + 0.01f)) continue;
        slot_line = slot_line + row;
        // Every sprite of the row hangs from this anchor.
        const float anchor = slot_line + 0.048f;
        const float row_y = anchor - 0.036f;
        const float text_y = text_line - 0.002f;

        DrawSpriteRgb("generic_textures", "selection_box_bg_1d", cx, row_y, 0.221f, row - 0.004f,
                      RgbColour{70, 70, 70}, 100);
        const bool selected = i == menu.current_option;
        if (selected) DrawHighlight(cx, anchor);
        const RgbColour colour =
            selected ? menu_style.selected_text_colour : menu_style.option_text_colour;
        if (menu.message_time != 0 && i == menu.message_option) DrawMessage(anchor, text_y);
        DrawLabel(i, text_y, colour);
        if (menu.kind[i] == kInfo || menu.kind[i] == kTextEditable) {
            DrawInfoText(i, text_y, colour);
        } else {
            DrawValue(i, text_y, colour);
        }
    }
}

void DrawCounter() {
    std::string text = NewMarkupBuffer();
    AppendTextFormatTag(text, kValueMargin, "right");
    AppendFontTag(text, "$body2", 0.95f);
    AppendDecimal(text, menu.current_option + 1);
    text += " of ";
    AppendDecimal(text, menu.last_option + 1);
    text += kFontClose;
    text += kParagraphClose;
    const float row = menu.row_height;
    const float y = static_cast<float>(menu.max_visible_index + 2) * row + menu_style.menu_y -
                    0.02f + row / 2.0f;
    DrawStyledText(text, 0.0f, y, menu_style.counter_text_colour, false);
}

}  // namespace

void DrawMenuBody() {
    RefreshClientWidth();
    const MenuLayout layout = CurrentMenuLayout();
    DrawTitle();
    DrawRows(layout);
    if (menu.last_option > menu.max_visible_index) DrawCounter();
}
