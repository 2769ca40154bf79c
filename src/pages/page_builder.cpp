/*
 * Appends rows and prompts to the page being built: each call takes the index after the last one
 * used, fills the label and kind or the prompt record, and advances the last index.
 */
#include "pages/page_builder.h"

#include <cassert>

int32_t AppendOption(OptionKind kind, const char* label) {
    const int32_t index = menu.last_option + 1;
    assert(index < kMaxOptions && "a page holds at most kMaxOptions options");
    menu.label[index] = label;
    menu.kind[index] = kind;
    menu.last_option = index;
    return index;
}

void AppendPagePrompt(uint32_t control, uint32_t second_control, const char* label) {
    const int32_t index = menu.last_page_prompt + 1;
    assert(index < kMaxPrompts && "the page prompt table holds at most kMaxPrompts");
    PromptRecord& record = menu.page_prompts[index];
    record.control = control;
    record.second_control = second_control;
    record.label = label;
    record.visible = true;
    menu.last_page_prompt = index;
    // The whole table up to the new last index is registered again, not only the new record.
    RegisterPrompts(menu.page_prompts, menu.last_page_prompt);
}
