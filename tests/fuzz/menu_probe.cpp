// Linked only into the fuzzers' copy of the script library: lets the fuzzer
// look at the menu's record of the loaded script between frames.
#include "menu/menu.h"

extern "C" __attribute__((visibility("default"))) void QuorvelMenuProbe(const MenuState** state,
                                                                        const bool** open) {
    *state = &menu;
    *open = &menu_open;
}
