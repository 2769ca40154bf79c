// The markup builders and number formatting. They touch nothing but the
// caller's buffer (StartMarkupText: the program's one text item) and read
// client_width.
#include <charconv>
#include <cstring>
#include <system_error>

#include "render/markup.h"

int32_t client_width = 0;
MarkupText markup_text;

MarkupText& StartMarkupText() {
    markup_text.length = 0;
    markup_text.bytes[0] = '\0';
    markup_text.overflowed = false;
    return markup_text;
}

std::string_view MarkupView(const MarkupText& text) {
    return std::string_view(text.bytes, static_cast<size_t>(text.length));
}

void AppendText(MarkupText& buffer, std::string_view piece) {
    // One byte stays for the terminating NUL. After a piece was dropped
    // nothing more is added, so the text never has a gap.
    const size_t room = static_cast<size_t>(kMarkupCapacity - 1 - buffer.length);
    if (buffer.overflowed || piece.size() > room) {
        buffer.overflowed = true;
        return;
    }
    std::memcpy(buffer.bytes + buffer.length, piece.data(), piece.size());
    buffer.length += static_cast<int32_t>(piece.size());
    buffer.bytes[buffer.length] = '\0';
}

int32_t MarkupPixels(float percent) {
    // Single precision, in this order; the cast truncates toward zero.
    float fraction = percent / 100.0f;
    float pixels = fraction * static_cast<float>(client_width);
    return static_cast<int32_t>(pixels);
}

void AppendDecimal(MarkupText& buffer, int32_t value) {
    char digits[16];
    std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    AppendText(buffer, std::string_view(digits, static_cast<size_t>(end.ptr - digits)));
}

void AppendFixed(MarkupText& buffer, float value, int32_t decimals) {
    // to_chars gives the exact "%.*f" digits without the C runtime's printf,
    // whose rounding of ties is not the same on every platform.
    if (buffer.overflowed) return;
    const int32_t shown = decimals < 0 ? 6 : decimals;
    char* first = buffer.bytes + buffer.length;
    // One byte stays for the terminating NUL.
    char* last = buffer.bytes + kMarkupCapacity - 1;
    std::to_chars_result end =
        std::to_chars(first, last, static_cast<double>(value), std::chars_format::fixed, shown);
    if (end.ec != std::errc()) {
        buffer.overflowed = true;
        *first = '\0';
        return;
    }
    buffer.length += static_cast<int32_t>(end.ptr - first);
    buffer.bytes[buffer.length] = '\0';
}

void AppendFontTag(MarkupText& buffer, std::string_view face, float size) {
    AppendText(buffer, "~s~<FONT FACE='");
    AppendText(buffer, face);
    AppendText(buffer, "' SIZE='");
    AppendDecimal(buffer, MarkupPixels(size));
    AppendText(buffer, "' letterSpacing='0.0' kerning='1'>");
}

void AppendTextFormatTag(MarkupText& buffer, float right_margin, std::string_view align) {
    AppendText(buffer, "~s~<textformat");
    if (right_margin != 0.0f) {
        AppendText(buffer, " RIGHTMARGIN='");
        AppendDecimal(buffer, MarkupPixels(right_margin));
        AppendText(buffer, "'");
    }
    AppendText(buffer, "><p");
    if (!align.empty()) {
        AppendText(buffer, " align='");
        AppendText(buffer, align);
        AppendText(buffer, "'");
    }
    AppendText(buffer, ">");
}

void AppendImageTag(MarkupText& buffer, std::string_view dictionary, std::string_view texture,
                    float size) {
    const int32_t pixels = MarkupPixels(size);
    AppendText(buffer, "<img src='img://");
    AppendText(buffer, dictionary);
    AppendText(buffer, "/");
    AppendText(buffer, texture);
    AppendText(buffer, "' width= '");
    AppendDecimal(buffer, pixels);
    AppendText(buffer, "' height='");
    AppendDecimal(buffer, pixels);
    AppendText(buffer, "' hspace='0' vspace='5' />");
}
