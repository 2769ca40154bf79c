// Numbers typed on the game's keyboard, read as a formatted stream extraction
// in the classic locale reads them, without the stream and locale machinery.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "menu/menu_internal.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* SkipSpace(const char* text) {
    while (IsSpace(*text)) ++text;
    return text;
}

}  // namespace

bool ReadTypedInt(const char* text, int32_t& value) {
    const char* c = SkipSpace(text);
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
    if (!IsDigit(*c)) return false;
    // Magnitudes up to 2^31 fit: one more than the largest positive value,
    // which a minus sign still allows.
    const int64_t limit = negative ? int64_t{2147483648} : int64_t{2147483647};
    int64_t magnitude = 0;
    for (; IsDigit(*c); ++c) {
        magnitude = magnitude * 10 + (*c - '0');
        if (magnitude > limit) return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool ReadTypedFloat(const char* text, float& value) {
    // The extraction takes an optional sign, digits with at most one point,
    // and an exponent only after a digit; the first character that does not
    // fit ends it, and what it took must be one whole number.
    const char* start = SkipSpace(text);
    const char* c = start;
    if (*c == '+' || *c == '-') ++c;
    bool mantissa = false;
    bool point = false;
    bool only_zeros = true;
    for (;; ++c) {
        if (IsDigit(*c)) {
            mantissa = true;
            only_zeros = only_zeros && *c == '0';
        } else if (*c == '.' && !point) {
            point = true;
            only_zeros = false;
        } else {
            break;
        }
    }
    if (!mantissa) return false;
    if (*c == 'e' || *c == 'E') {
        ++c;
        if (*c == '+' || *c == '-') ++c;
        if (!IsDigit(*c)) return false;
        while (IsDigit(*c)) ++c;
    } else if (only_zeros && (*c == 'x' || *c == 'X')) {
        // Zeros followed by an x: the extraction stops at the x and reads a
        // zero, where strtof would go on to read a hexadecimal number.
        value = *start == '-' ? -0.0f : 0.0f;
        return true;
    }
    const float read = std::strtof(start, nullptr);
    if (std::isinf(read)) return false;
    value = read;
    return true;
}
