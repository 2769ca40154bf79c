#include "capture/control_roles.h"

#include <cstdio>

namespace sim {
namespace {

struct ControlRoleEntry {
    uint32_t control;
    const char* role;
};

// Each control the camera, its legend, the menu and its pages read or show.
// Where one control serves the camera and the menu, the menu's role is used
// (the camera's zoom in is the menu's Up), as its prompts show it.
constexpr ControlRoleEntry kControlRoles[] = {
    // The camera: the on/off chord, its buttons and its analogue controls.
    {0x6DB8C62Fu, "Modifier"},
    {0xE885EF16u, "Slower"},
    {0x17BEC168u, "Faster"},
    {0x7C0162C0u, "HUD"},
    {0x7DA48D2Au, "Reset"},
    {0x43CDA5B0u, "Borders"},
    {0x171910DCu, "Settings"},
    {0xFDA83190u, "Forward/Back"},
    {0x4D8FB4C1u, "Left/Right"},
    {0xA987235Fu, "Turn"},
    {0xD2047988u, "Look Up/Down"},
    {0x51104035u, "Lower"},
    {0x6FED71BCu, "Raise"},
    // The menu's navigation; the camera zooms and rolls with the same four.
    {0x6319DB71u, "Up"},
    {0x05CA7C52u, "Down"},
    {0xA65EBAB4u, "Left"},
    {0xDEB34313u, "Right"},
    {0x43DBF61Fu, "Accept"},
    // Back in the menu; the same control stops the camera.
    {0x308588E6u, "Back"},
    {0xFBD7B3E6u, "Keyboard"},
    // Shown in prompts only: the menu's value and step pairs, and the pair
    // the legend shows for the field of view.
    {0xAD7FCC5Bu, "Decrease"},
    {0x65F9EC5Bu, "Increase"},
    {0xCBD5B26Eu, "Slower Step"},
    {0x110AD1D2u, "Faster Step"},
    {0x911CB09Eu, "Zoom In"},
    {0x4403F97Fu, "Zoom Out"},
};

}  // namespace

const char* ControlRole(uint32_t control) {
    for (const ControlRoleEntry& entry : kControlRoles) {
        if (entry.control == control) return entry.role;
    }
    return nullptr;
}

std::string ControlName(uint32_t control) {
    if (const char* role = ControlRole(control)) return role;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", control);
    return hex;
}

}  // namespace sim
