// The game's controls named by what the script uses them for, so that a
// prompt in a picture reads "[Back] Exit" rather than a bare hash. The
// simulator keeps this table itself; it never borrows the script's names.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// The role of a control, or null for a control the script gives none.
const char* ControlRole(uint32_t control);

// The role, or the hash as "0x308588E6" when the control has no role.
std::string ControlName(uint32_t control);

}  // namespace sim
