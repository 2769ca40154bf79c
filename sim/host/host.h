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
};

HostState& Host();

}  // namespace sim
