#include "cinema/saved_views.h"
#include "pages/page_builder.h"
#include "pages/pages.h"
#include "pages/view_slot.h"

namespace {

// The slot's number and whether it holds a view, as the View row shows it.
constexpr const char* kSlotTexts[kViewSlots][2] = {
    {"1 - empty", "1 - saved"}, {"2 - empty", "2 - saved"}, {"3 - empty", "3 - saved"},
    {"4 - empty", "4 - saved"}, {"5 - empty", "5 - saved"}, {"6 - empty", "6 - saved"},
    {"7 - empty", "7 - saved"}, {"8 - empty", "8 - saved"}, {"9 - empty", "9 - saved"},
};

}  // namespace

int32_t SelectedViewSlot() {
    const int32_t index = menu.list_index[kViewOption];
    // The index outlives the page; one left by another page's list is brought into range.
    if (index < 0) return 0;
    return index >= kViewSlots ? kViewSlots - 1 : index;
}

void ShowViewSlot() {
    const int32_t slot = SelectedViewSlot();
    menu.list_index[kViewOption] = slot;
    menu.text[kViewOption] = kSlotTexts[slot][saved_views.saved[slot] ? 1 : 0];
}

void BuildSavedViewsPage(int32_t) {
    menu.title = "SAVED VIEWS";
    const int32_t view = AppendOption(kList, "View");
    menu.list_min[view] = 0;
    menu.int_max[view] = kViewSlots - 1;
    ShowViewSlot();
    menu.action[AppendOption(kAction, "Go To View")] = GoToViewAction;
    menu.action[AppendOption(kAction, "Store Current View")] = StoreViewAction;
    menu.action[AppendOption(kAction, "Delete View")] = DeleteViewAction;
    const int32_t glide = AppendOption(kFloat, "Glide Time");
    menu.action[glide] = AdjustGlideTimeAction;
    menu.float_value[glide] = saved_views.glide_time;
    menu.float_min[glide] = 0.0f;
    menu.float_max[glide] = kMaxGlideSeconds;
    menu.int_value[glide] = 1;  // decimals: steps of 0.1 s
    menu.notify_on_change[glide] = true;
}
