// Arbitrary text typed on the game's keyboard into an Int, a Float and a Text
// option: a value that arrives is within the option's range (or, for a text,
// exactly what was typed) and runs the action; anything else changes nothing
// and runs nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "menu/menu.h"

namespace {

int actions = 0;
void CountAction() {
    ++actions;
}

void BuildEditablePage(int32_t) {
    menu.title = "EDIT";
    menu.kind[0] = kIntEditable;
    menu.int_min[0] = 1;
    menu.int_max[0] = 10;
    menu.int_value[0] = 5;
    menu.kind[1] = kFloatEditable;
    menu.float_min[1] = -100.0f;
    menu.float_max[1] = 100.0f;
    menu.float_value[1] = 0.5f;
    menu.kind[2] = kTextEditable;
    menu.text[2] = "before";
    for (int32_t i = 0; i < 3; ++i) {
        menu.label[i] = "Option";
        menu.action[i] = CountAction;
    }
    menu.last_option = 2;
}

sim::Game& TheGame() {
    static sim::Game* game = [] {
        auto* g = new sim::Game(sim::Scenario{}, ".");
        g->tracing = false;
        sim::SetCurrentGame(g);
        g->BeginFrame(0);
        InitMenu();
        menu_open = true;
        return g;
    }();
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    sim::Game& game = TheGame();
    menu.level = 1;
    menu.page_builders[0] = BuildEditablePage;
    RebuildPage(false);
    const int32_t option = data[0] % 3;
    menu.current_option = option;
    const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
    const int32_t int_before = menu.int_value[0];
    const float float_before = menu.float_value[1];
    const char* text_before = menu.text[2];

    // Shown in one pass, answered in the next.
    menu.pending_action = kPendingKeyboard;
    ProcessPendingAction();
    game.world().keyboard.answer = sim::TextEntryAnswer{0, 1, typed};
    game.EndFrame();
    game.BeginFrame(game.frame() + 1);
    const int actions_before = actions;
    ProcessPendingAction();
    const bool accepted = menu.pending_action == kPendingSelect;
    ProcessPendingAction();
    if (accepted != (actions == actions_before + 1)) __builtin_trap();
    if (menu.pending_action != kPendingNone) __builtin_trap();

    const bool int_ok = accepted ? menu.int_value[0] >= 1 && menu.int_value[0] <= 10
                                 : menu.int_value[0] == int_before;
    const bool float_ok = accepted ? menu.float_value[1] >= -100.0f && menu.float_value[1] <= 100.0f
                                   : menu.float_value[1] == float_before;
    // A text is kept whole or not at all; the game's text ends at its first NUL.
    const bool text_ok =
        accepted ? std::string(typed.c_str()) == menu.text[2] : menu.text[2] == text_before;
    if ((option == 0 && !int_ok) || (option == 1 && !float_ok) || (option == 2 && !text_ok)) {
        __builtin_trap();
    }
    return 0;
}
