// The stand-in script host: what the script registered, and the fiber its
// entry runs on.
#pragma once

#include <memory>
#include <string>

#include "host/fiber.h"
#include "host_functions.h"

namespace sim {

struct HostState {
    HINSTANCE module = nullptr;
    ScriptEntry entry = nullptr;
    KeyboardHandler keyboard = nullptr;
    std::string module_name;       // what the trace calls the module
    std::unique_ptr<Fiber> fiber;  // made at the first frame after registration
    // Run just before and just after the game takes each native's hash, each
    // argument and the call itself, so that a measurement can tell the game's
    // work from the script's; usually none.
    void (*around_native)() = nullptr;
};

HostState& Host();

}  // namespace sim
