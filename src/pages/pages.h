// The settings menu's own pages and the actions behind their options.
#pragma once

#include <cstdint>

// The main page, the builder of level 0.
void BuildMainPage(int32_t level_index);
