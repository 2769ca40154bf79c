// The right-hand value text of each value kind of option.
#include "menu/menu.h"
#include "render/menu_layout.h"
#include "render/render.h"

bool AppendOptionValue(MarkupText& buffer, int32_t option) {
    const int32_t i = option;
    switch (menu.kind[i]) {
        case kInt:
        case kIntAlt:
        case kIntEditable:
            AppendDecimal(buffer, menu.int_value[i]);
            return true;
        case kFloat:
        case kFloatEditable:
            // For the float kinds int_value is the number of decimals shown.
            AppendFixed(buffer, menu.float_value[i], menu.int_value[i]);
            return true;
        case kToggle:
            AppendText(buffer, menu.int_max[i] == 1 ? menu_style.on_text : menu_style.off_text);
            return true;
        case kList:
        case kListAlt:
            if (menu.text[i] != nullptr) AppendText(buffer, menu.text[i]);
            return true;
        default:
            return false;
    }
}
