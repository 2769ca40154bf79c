// The menu's fixed look, its derived layout, and the frame: panel, header,
// dividers and the bottom scroller.
#include <cstring>

#include "menu/menu.h"
#include "render/menu_layout.h"
#include "render/render.h"

MenuStyle menu_style;

// Every field of menu_style is set here. CurrentMenuLayout, DrawMenuFrame and DrawMenuBody all
// read these positions, fonts and colours, so this must run before any drawing. Until then the
// global keeps its zero values and null font pointers.
void InitMenuStyle() {
    menu_style.menu_x = 0.0346875f;
    menu_style.menu_margin = 0.003f;
    menu_style.menu_y = 0.09f;
    // One float step above 0.07, as the menu has always been placed.
    const uint32_t frame_offset_bits = 0x3D8F5C2Au;
    // memcpy places those exact bits in the float. The offset is therefore that bit pattern, not
    // whatever value a decimal literal would round to.
    std::memcpy(&menu_style.frame_offset_y, &frame_offset_bits, sizeof frame_offset_bits);
    menu_style.title_font = "$title1";
    menu_style.body_font = "$body";
    menu_style.on_text = "On";
    menu_style.off_text = "Off";
    menu_style.panel_colour = {0, 0, 0};
    menu_style.header_colour = {255, 255, 255};
    menu_style.divider_colour = {255, 255, 255};
    menu_style.highlight_colour = {185, 0, 0};
    menu_style.title_text_colour = {255, 255, 255};
    menu_style.option_text_colour = {255, 255, 255};
    menu_style.selected_text_colour = {255, 255, 255};
    menu_style.counter_text_colour = {130, 130, 130};
}

// Worked out afresh on each call from menu_style and the menu table, so a change to the option
// count or the scroll window shows up on the very next frame. Example with the style above:
// column_x = 0.0346875 - 0.003 + 0.1125 = 0.1441875, and panel_top = 0.09 - 0.063 = 0.027.
MenuLayout CurrentMenuLayout() {
    const float x = menu_style.menu_x;
    const float margin = menu_style.menu_margin;
    const float y = menu_style.menu_y;
    const float row = menu.row_height;
    const bool fits = menu.last_option <= menu.max_visible_index;

    MenuLayout layout{};
    layout.column_x = x - margin + 0.1125f;
    layout.panel_top = y - 0.003f - 0.06f;
    layout.frame_origin = menu_style.frame_offset_y + layout.panel_top;
    // Example with a row height of 0.04 and max_visible_index 7. With last_option 3 the page fits:
    // 4 rows shown, and the panel is 5 * 0.04 + 0.1 = 0.3 tall. With last_option 12 it does not
    // fit: 8 rows, and the panel is 10 * 0.04 + 0.075 = 0.475 tall. With last_option -1 no rows
    // are shown.
    layout.shown_rows = fits ? menu.last_option + 1 : menu.max_visible_index + 1;
    layout.panel_height = fits ? static_cast<float>(layout.shown_rows + 1) * row + 0.1f
                               : static_cast<float>(layout.shown_rows + 2) * row + 0.075f;
    layout.frame_bottom = layout.frame_origin + static_cast<float>(layout.shown_rows + 2) * row;
    return layout;
}

void DrawMenuFrame() {
    const MenuLayout layout = CurrentMenuLayout();
    const float cx = layout.column_x;
    const float row = menu.row_height;
    const float bottom = layout.frame_bottom;

    // The sprite is placed by its centre, so adding half its height puts its top edge at
    // panel_top.
    DrawSpriteRgb("generic_textures", "inkroller_1a", cx + 0.001f,
                  layout.panel_top + layout.panel_height / 2.0f, 0.27f, layout.panel_height,
                  menu_style.panel_colour, 255);
    DrawSpriteRgb("generic_textures", "menu_header_1a", cx,
                  layout.frame_origin - 0.03f + row / 2.0f, 0.22f, 0.06f, menu_style.header_colour,
                  255);
    DrawSpriteRgb("menu_textures", "divider_line", cx, layout.frame_origin + 0.015f + row / 2.0f,
                  0.22f, 0.004f, menu_style.divider_colour, 255);

    // The scroller says there is more below; it gives way to a plain divider
    // when everything fits or the last option is the highlighted one.
    if (menu.last_option <= menu.max_visible_index || menu.current_option == menu.last_option) {
        DrawSpriteRgb("menu_textures", "divider_line", cx, bottom - 0.052f, 0.22f, 0.004f,
                      menu_style.divider_colour, 255);
    } else {
        // The two side pieces sit 0.06 to the left and right of the arrow's centre, on the same
        // line.
        DrawSpriteRgb("menu_textures", "scroller_left_bottom", cx - 0.03f - 0.03f, bottom - 0.043f,
                      0.1f, 0.02f, menu_style.divider_colour, 255);
        DrawSpriteRgb("menu_textures", "scroller_arrow_bottom", cx, bottom - 0.043f, 0.02f, 0.02f,
                      menu_style.divider_colour, 255);
        DrawSpriteRgb("menu_textures", "scroller_right_bottom", cx + 0.03f + 0.03f, bottom - 0.043f,
                      0.1f, 0.02f, menu_style.divider_colour, 255);
    }
}
