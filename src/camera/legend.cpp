// The camera's controls legend in the prompt bar while the menu is closed.
#include <cassert>

#include "camera/camera.h"
#include "menu/menu.h"
#include "runtime/natives.h"

namespace {

// Label, control and second control (0: none) of each legend prompt, in order.
// "Roll" and "Field of View" show other controls than the ones the camera
// reads for them.
constexpr PromptRecord kLegend[kLegendPromptCount] = {
    {0, 0x171910DCu, 0, "Settings", true},
    {0, 0x7DA48D2Au, 0x7C0162C0u, "Reset / Hud", true},
    {0, 0x43CDA5B0u, 0, "Widescreen Borders", true},
    {0, 0x51104035u, 0x6FED71BCu, "Height", true},
    {0, 0xE885EF16u, 0x17BEC168u, "Slow / Fast(Hold)", true},
    {0, 0xAD7FCC5Bu, 0x65F9EC5Bu, "Roll", true},
    {0, 0x911CB09Eu, 0x4403F97Fu, "Field of View", true},
    {0, 0xFDA83190u, 0x4D8FB4C1u, "Move Camera", true},
    {0, 0xD2047988u, 0xA987235Fu, "Rotate Camera", true},
    {0, 0x308588E6u, 0, "Exit", true},
};
constexpr int32_t kExitRecord = kLegendPromptCount - 1;

// The exit control's label: "Exit", or what it does instead while a path plays.
const char* exit_label = kLegend[kExitRecord].label;

}  // namespace

void BuildControlsLegend() {
    menu_prompts_active = false;
    DeleteAllPrompts();
    const int32_t base = menu.last_page_prompt + 1;
    assert(base + kLegendPromptCount <= kMaxPrompts);
    for (int32_t k = 0; k < kLegendPromptCount; ++k) {
        PromptRecord& record = menu.page_prompts[base + k];
        const int32_t handle = record.handle;  // left as the deletion left it
        record = kLegend[k];
        record.handle = handle;
        if (k == kExitRecord) record.label = exit_label;
    }
    menu.last_page_prompt = base + kLegendPromptCount - 1;
    RegisterPrompts(menu.page_prompts, menu.last_page_prompt);
}

void SetLegendExitLabel(const char* label) {
    exit_label = label;
    // While the menu has the prompt bar, the legend takes the label when it returns.
    if (menu_prompts_active) return;
    PromptRecord& record = menu.page_prompts[kExitRecord];
    if (record.handle == 0) return;
    record.label = label;
    PromptSetText(record.handle, MakeGameString(10, "LITERAL_STRING", label));
}
