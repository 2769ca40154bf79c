// The simulator's scenario reader on arbitrary text: a scenario or a clear
// error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenario/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        sim::ParseScenario(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const sim::ScenarioError& error) {
        if (std::string(error.what()).empty()) __builtin_trap();  // an error must say why
    }
    return 0;
}
