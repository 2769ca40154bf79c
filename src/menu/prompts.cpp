// The prompt bar: prompt records made into game prompts, the two prompt
// tables emptied, the menu's five prompts and their visibility.
#include <cassert>

#include "menu/menu_internal.h"
#include "runtime/natives.h"

namespace {

// The menu's own prompts, in the order they are appended; the fourth gets its
// label from the level.
constexpr int32_t kMenuPromptCount = 5;
// BuildMenuPrompts fills this row's missing label by level, Back or Exit, before the record is
// registered.
constexpr int32_t kBackPromptRow = 3;
// The first three rows start hidden; UpdateMenuPromptVisibility shows each one only for an option
// that uses it.
constexpr PromptRecord kMenuPromptRows[kMenuPromptCount] = {
    {0, kControlKeyboard, 0, "Edit With Keyboard", false},
    {0, kShownStepSlower, kShownStepFaster, "Slower (Hold)/Faster (Hold)", false},
    {0, kShownDecrease, kShownIncrease, "Decrease/Increase", false},
    {0, kControlBack, 0, nullptr, true},
    {0, kControlAccept, 0, "Enter", true},
};

// Deletes each live game prompt and zeroes its handle, so a later RegisterPrompts creates it
// again; last_index -1 marks the table empty.
void DeletePromptTable(PromptRecord* table, int32_t& last_index) {
    for (int32_t r = 0; r <= last_index; ++r) {
        if (PromptIsValid(table[r].handle)) PromptDelete(table[r].handle);
        table[r].handle = 0;
        table[r].label = nullptr;
    }
    last_index = -1;
}

// Shows or hides one of the menu's prompts, when it is live.
void SetMenuPromptVisible(int32_t index, bool visible) {
    const int32_t handle = menu.menu_prompts[index].handle;
    if (PromptIsValid(handle)) PromptSetVisible(handle, visible);
}

// Matches the kinds that Change steps with LEFT and RIGHT; a Toggle counts only when its change
// notification does the switching. Lists are handled by the caller.
bool ChangesWithLeftRight(int32_t option) {
    switch (menu.kind[option]) {
        case kInt:
        case kIntAlt:
        case kFloat:
        case kFloatEditable:
        case kIntEditable:
            return true;
        case kToggle:
            return menu.notify_on_change[option];
        default:
            return false;
    }
}

}  // namespace

// Only records without a valid handle get a new game prompt, bound to one or two controls,
// labelled, set up and shown per their visible flag.
void RegisterPrompts(PromptRecord* table, int32_t last_index) {
    assert(last_index < kMaxPrompts);
    for (int32_t r = 0; r <= last_index; ++r) {
        PromptRecord& record = table[r];
        // A registered prompt is neither made again nor updated.
        if (PromptIsValid(record.handle)) continue;
        const int32_t handle = PromptCreate();
        record.handle = handle;
        PromptSetControlAction(handle, record.control);
        if (record.second_control != 0) PromptSetControlAction(handle, record.second_control);
        PromptSetText(handle, LiteralString(record.label));
        PromptSetupStep1(handle, 0);
        PromptSetupStep2(handle, 0, 0, 0);
        PromptSetupStep3(handle, 0);
        PromptSetupStep4(handle, 1);
        PromptSetupStep5(handle, 0);
        PromptSetupStep6(handle, 18, 1);
        PromptSetupStep7(handle, 0);
        PromptSetupStep8(handle);
        PromptSetupStep9(handle, 1);
        PromptSetVisible(handle, record.visible);
    }
}

// ClearPage calls this, so every page rebuild creates the prompt bar again from empty tables.
void DeleteAllPrompts() {
    DeletePromptTable(menu.menu_prompts, menu.last_menu_prompt);
    DeletePromptTable(menu.page_prompts, menu.last_page_prompt);
}

// Appends the five menu rows after any existing records. After ClearPage, first is 0, so edit is
// 0, step 1, change 2, Back or Exit 3 and Enter 4, and last_menu_prompt becomes 4. When the game
// blocks the menu or it is closed, only the existing records are registered. While the legend owns
// the bar, nothing is done.
void BuildMenuPrompts() {
    if (!menu_prompts_active) return;
    if (IsGameBlockingMenu() || !menu_open) {
        RegisterPrompts(menu.menu_prompts, menu.last_menu_prompt);
        return;
    }
    const int32_t first = menu.last_menu_prompt + 1;
    assert(first + kMenuPromptCount <= kMaxPrompts);
    menu.edit_prompt = first;
    menu.step_prompt = first + 1;
    menu.change_prompt = first + 2;
    for (int32_t k = 0; k < kMenuPromptCount; ++k) {
        PromptRecord& record = menu.menu_prompts[first + k];
        const int32_t handle = record.handle;  // a record keeps its handle until deleted
        record = kMenuPromptRows[k];
        record.handle = handle;
    }
    menu.menu_prompts[first + kBackPromptRow].label = menu.level >= 1 ? "Back" : "Exit";
    menu.last_menu_prompt = first + kMenuPromptCount - 1;
    RegisterPrompts(menu.menu_prompts, menu.last_menu_prompt);
}

// Runs every frame from UpdateMenuFrame once menu prompts exist. The step prompt needs three or
// more decimals, the case where FloatStep reads the slower and faster controls. For a List, the
// change prompt is retitled and always shown.
void UpdateMenuPromptVisibility() {
    const int32_t option = menu.current_option;
    const OptionKind kind = menu.kind[option];
    SetMenuPromptVisible(menu.edit_prompt, IsEditableKind(kind));
    SetMenuPromptVisible(menu.step_prompt,
                         (kind == kFloat || kind == kFloatEditable) && menu.int_value[option] >= 3);
    if (kind == kList || kind == kListAlt) {
        const int32_t handle = menu.menu_prompts[menu.change_prompt].handle;
        if (PromptIsValid(handle)) {
            PromptSetText(handle, LiteralString("Previous/Next"));
            PromptSetVisible(handle, true);
        }
    } else {
        SetMenuPromptVisible(menu.change_prompt, ChangesWithLeftRight(option));
    }
}
