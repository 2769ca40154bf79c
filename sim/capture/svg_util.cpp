/*
 * Turns text and numbers into the strings that the SVG and HTML writers put into markup: escaped
 * text, short decimals, colours and opacities clamped to their ranges.
 */
#include "capture/svg_util.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sim {

// Works byte by byte, so bytes of 0x80 and above pass unchanged and multibyte UTF-8 sequences stay
// whole. The apostrophe gets a numeric reference, so either quote style is safe for attributes,
// and each forbidden control byte becomes the three-byte UTF-8 form of U+FFFD.
std::string XmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Control characters other than tab and line breaks are not
                // allowed in XML at all.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    out += "\xEF\xBF\xBD";
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// NaN and infinities become "0", since SVG cannot take them. The zeros before the point are never
// cut, because the point stops find_last_not_of: 10.00 gives "10." and then "10", and 3.10 gives
// "3.1". A small negative such as -0.001 prints "-0.00", is trimmed to "-0", and ends as "0".
std::string Num(double value) {
    if (!std::isfinite(value)) return "0";
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // Trailing zeros and a bare point say nothing.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

std::string CssRgb(int32_t red, int32_t green, int32_t blue) {
    // A component out of range is held to the nearest end: 300 gives 255, and -5 gives 0.
    auto clamp = [](int32_t v) { return std::to_string(std::clamp(v, 0, 255)); };
    return "rgb(" + clamp(red) + "," + clamp(green) + "," + clamp(blue) + ")";
}

std::string Opacity(int32_t alpha) {
    // After clamping, the value goes through Num: 128 gives 0.50196…, printed as "0.5".
    return Num(std::clamp(alpha, 0, 255) / 255.0);
}

}  // namespace sim
