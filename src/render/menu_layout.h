// The menu's derived quantities, worked out afresh on every pass from the
// option table and the style. Shared by the frame and body drawing.
#pragma once

#include <cstdint>

#include "render/markup.h"

struct MenuLayout {
    float column_x;  // centre of the menu column
    float panel_top;
    float frame_origin;  // the header, dividers and scroller hang from here
    int32_t shown_rows;  // 0 for an empty page, at most max_visible_index + 1
    float panel_height;
    float frame_bottom;
};

MenuLayout CurrentMenuLayout();

// The value text of a value-kind option, appended to buffer; returns false
// for kinds that show no value (Action, Info, TextEditable, unknown kinds).
bool AppendOptionValue(MarkupText& buffer, int32_t option);
