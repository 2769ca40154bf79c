// The menu's hold on the game's controls and its per-frame upkeep.
#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// Read by the menu itself; blocked so that the game does not act on them too.
constexpr uint32_t kClaimedControls[] = {0x110AD1D2u,    0xCBD5B26Eu,    0x51104035u,
                                         0x6FED71BCu,    kControlSlower, kControlFaster,
                                         kControlAccept, kControlBack};
// The four directions stay readable through the plain control queries.
constexpr uint32_t kAllowedControls[] = {kControlUp, kControlDown, kControlLeft, kControlRight};

struct DisabledControl {
    int32_t group;
    uint32_t control;
};
// Game actions that would fire while the user works the menu.
constexpr DisabledControl kDisabledControls[] = {
    {0, 0x0283C582u}, {0, 0x972F8D1Eu}, {0, 0xDE794E3Eu}, {0, 0x750C8010u}, {0, 0x41AC83D1u},
    {0, 0x399C6619u}, {0, 0xB2F377E8u}, {0, 0xB5EEEFB7u}, {0, 0x2277FAE9u}, {0, 0x80F28E95u},
    {0, 0x734C6E39u}, {0, 0xE2B557A3u}, {0, 0xF3830D8Eu}, {0, 0x5966D52Au}, {0, 0x4CC0E2FEu},
    {0, 0xAC4BD4F1u}, {0, 0xE6360A8Eu}, {0, 0xC1989F95u}, {0, 0xCF8A4ECAu}, {0, 0x0F39B3D4u},
    {0, 0xB238FE0Bu}, {2, 0xF3830D8Eu}, {0, 0x24978A28u}, {0, 0xE7EB9185u}, {0, 0xA95E1468u},
};
// Also disabled while an option that takes typed values is highlighted.
constexpr uint32_t kDisabledWhileEditable[] = {0xD9D0E1C0u, 0xE4D2CE1Du};

}  // namespace

void SuppressGameControls() {
    for (uint32_t control : kClaimedControls) BlockControlB(kMenuControlGroup, control);
    for (uint32_t control : kAllowedControls) AllowControl(0, control, true);
    for (const DisabledControl& entry : kDisabledControls)
        BlockControl(entry.group, entry.control, false);
    if (IsEditableKind(menu.kind[menu.current_option])) {
        for (uint32_t control : kDisabledWhileEditable) BlockControl(0, control, false);
    }
}

void UpdateMenuFrame() {
    if (PageFrameFunction frame_function = menu.page_frame_functions[menu.level]) frame_function();
    const int32_t now = GetGameTimeMs();
    if (now - menu.message_time > kMessageLifetime) menu.message_time = 0;
    if (menu.last_menu_prompt != -1) UpdateMenuPromptVisibility();
}
