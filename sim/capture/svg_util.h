// Small pieces shared by the SVG and HTML writers: escaping, numbers, colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

// Text made safe inside XML and HTML elements and quoted attributes.
std::string XmlEscape(std::string_view text);

// A coordinate or length with at most two decimals, as SVG takes it.
std::string Num(double value);

// "rgb(r,g,b)" with each component held to 0..255.
std::string CssRgb(int32_t red, int32_t green, int32_t blue);

// An alpha of 0..255 as an opacity of 0..1.
std::string Opacity(int32_t alpha);

}  // namespace sim
