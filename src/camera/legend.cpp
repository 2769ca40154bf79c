// The camera's controls legend in the prompt bar while the menu is closed.
#include <cassert>

#include "camera/camera.h"
#include "menu/menu.h"
#include "runtime/game_controls.h"
#include "runtime/natives.h"

namespace {

// Label, control and second control (0: none) of each legend prompt, in order.
// "Roll" and "Field of View" show other controls than the ones the camera
// reads for them.
constexpr PromptRecord kLegend[kLegendPromptCount] = {
    {0, kSettingsControl, 0, "Settings", true},
    {0, kResetControl, kHudControl, "Reset / Hud", true},
    {0, kBordersControl, 0, "Widescreen Borders", true},
    {0, kLowerControl, kRaiseControl, "Height", true},
    {0, kSlowControl, kFastControl, "Slow / Fast(Hold)", true},
    {0, kShownDecrease, kShownIncrease, "Roll", true},
    {0, kShownZoomIn, kShownZoomOut, "Field of View", true},
    {0, kForwardBackControl, kLateralControl, "Move Camera", true},
    {0, kLookControl, kTurnControl, "Rotate Camera", true},
    {0, kExitControl, 0, "Exit", true},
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
