// Appending options and page prompts, for the page builders.
#pragma once

#include <cstdint>

#include "menu/menu.h"

// Appends an option of the given kind and label; returns its index. The
// fields not written by the caller keep their cleared values.
int32_t AppendOption(OptionKind kind, const char* label);
// Appends a prompt to the page's prompts and registers it with the game.
void AppendPagePrompt(uint32_t control, uint32_t second_control, const char* label);
