// The SAVED VIEWS page's slot row, shared by its builder and its actions.
#pragma once

#include <cstdint>

// The View list is the page's first option.
inline constexpr int32_t kViewOption = 0;
inline constexpr int32_t kGlideTimeOption = 4;

// The slot the View row selects, 0 to 8.
int32_t SelectedViewSlot();
// The View row's text for its slot: its number and whether it holds a view.
void ShowViewSlot();
