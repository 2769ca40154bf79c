// The capture's markup parser on arbitrary text: parsed or rejected with a
// message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "capture/markup_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result =
        sim::ParseMarkup(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.ok() == !result.error.empty()) __builtin_trap();  // exactly one of the two
    return 0;
}
