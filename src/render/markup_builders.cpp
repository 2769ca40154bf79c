// The markup builders and number formatting. Pure: they touch nothing but the
// caller's buffer and read client_width.
#include <charconv>
#include <system_error>

#include "render/markup.h"

int32_t client_width = 0;

int32_t MarkupPixels(float percent) {
    // Single precision, in this order; the cast truncates toward zero.
    float fraction = percent / 100.0f;
    float pixels = fraction * static_cast<float>(client_width);
    return static_cast<int32_t>(pixels);
}

void AppendDecimal(std::string& buffer, int32_t value) {
    char digits[16];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    buffer.append(digits, end.ptr);
}

void AppendFixed(std::string& buffer, float value, int32_t decimals) {
    // to_chars gives the exact "%.*f" digits without the C runtime's printf,
    // whose rounding of ties is not the same on every platform.
    const int32_t shown = decimals < 0 ? 6 : decimals;
    // Sign, the 39 integer digits of the largest float, the point and the decimals.
    const size_t room = 48 + static_cast<size_t>(shown);
    const size_t start = buffer.size();
    buffer.resize(start + room);
    char* first = &buffer[start];
    std::to_chars_result end = std::to_chars(first, first + room, static_cast<double>(value),
                                             std::chars_format::fixed, shown);
    buffer.resize(start + static_cast<size_t>(end.ptr - first));
}

void AppendFontTag(std::string& buffer, std::string_view face, float size) {
    buffer += "~s~<FONT FACE='";
    buffer += face;
    buffer += "' SIZE='";
    AppendDecimal(buffer, MarkupPixels(size));
    buffer += "' letterSpacing='0.0' kerning='1'>";
}

void AppendTextFormatTag(std::string& buffer, float right_margin, std::string_view align) {
    buffer += "~s~<textformat";
    if (right_margin != 0.0f) {
        buffer += " RIGHTMARGIN='";
        AppendDecimal(buffer, MarkupPixels(right_margin));
        buffer += "'";
    }
    buffer += "><p";
    if (!align.empty()) {
        buffer += " align='";
        buffer += align;
        buffer += "'";
    }
    buffer += ">";
}

void AppendImageTag(std::string& buffer, std::string_view dictionary, std::string_view texture,
                    float size) {
    const int32_t pixels = MarkupPixels(size);
    buffer += "<img src='img://";
    buffer += dictionary;
    buffer += "/";
    buffer += texture;
    buffer += "' width= '";
    AppendDecimal(buffer, pixels);
    buffer += "' height='";
    AppendDecimal(buffer, pixels);
    buffer += "' hspace='0' vspace='5' />";
}

std::string NewMarkupBuffer() {
    // A menu value with both arrow images is the longest item, near 400 bytes.
    constexpr size_t kMarkupCapacity = 512;
    std::string buffer;
    buffer.reserve(kMarkupCapacity);
    return buffer;
}
