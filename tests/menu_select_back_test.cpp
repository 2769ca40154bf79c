// SELECT, BACK and the keyboard request across page levels, and the states of
// the pending action.
#include "menu/menu.h"
#include "menu_fixture.h"
#include "pages/pages.h"
#include "test_support.h"

namespace {

using menutest::Append;
using Sounds = std::vector<std::string>;

// Presses controls in a new frame and runs the menu's turn.
void TurnWith(test::DirectGame& game, std::initializer_list<uint32_t> controls) {
    // A new frame first, so that presses from an earlier turn are not read again.
    game.NextFrame();
    for (uint32_t control : controls) game->Press(control);
    RunMenuTurn();
}

void BuildInnerPage(int32_t) {
    menu.title = "INNER";
    Append("One");
    Append("Two");
}

// Twenty options; option 15 leads to the inner page.
void BuildOuterPage(int32_t) {
    menu.title = "OUTER";
    for (int k = 0; k < 20; ++k) Append("Option");
    // Only option 15 has a submenu; the others lead nowhere.
    menu.submenu[15] = BuildInnerPage;
}

// Subtracts 0.04 once per step from 0.09 in float, so EXPECT_EQ can compare exactly. A single
// multiplication such as 0.09f - 7 * 0.04f may round differently.
float ScrollYAfter(int steps) {
    float y = 0.09f;
    for (int k = 0; k < steps; ++k) y -= 0.04f;
    return y;
}

TEST(MenuSelectBack, SelectEntersASubmenuAndBackRestoresTheHighlightAndForgetsIt) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(BuildOuterPage);
    // A saved entry of 15, then a rebuild without keep: this highlights option 15 the way a return
    // from a submenu would.
    menu.saved_option[1] = 15;
    RebuildPage(false);
    ASSERT_EQ(menu.current_option, 15);

    TurnWith(game, {menutest::kAccept});
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"SELECT"});
    EXPECT_EQ(menu.level, 2);
    EXPECT_STREQ(menu.title, "INNER");
    EXPECT_EQ(menu.page_builders[1], BuildInnerPage);
    // Entering the submenu stores the outer page's highlight, 15, for the return.
    EXPECT_EQ(menu.saved_option[1], 15);
    EXPECT_EQ(menu.current_option, 0);
    EXPECT_EQ(menu.last_option, 1);
    // A new page starts at the top: scroll 0.09 and last visible option 12.
    EXPECT_EQ(menu.scroll_y, 0.09f);
    EXPECT_EQ(menu.last_visible_option, 12);
    EXPECT_EQ(menu.pending_action, kPendingNone);
    ASSERT_EQ(menu.last_menu_prompt, 4);
    EXPECT_EQ(game->FindPrompt(menu.menu_prompts[3].handle)->label, "Back");

    TurnWith(game, {menutest::kBack});
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"BACK"});
    EXPECT_EQ(menu.level, 1);
    EXPECT_STREQ(menu.title, "OUTER");
    EXPECT_EQ(menu.current_option, 15);
    // Back restores option 15 scrolled seven steps; the last visible option is 12 + 7 = 19, the
    // last of the twenty.
    EXPECT_EQ(menu.scroll_y, ScrollYAfter(7));
    EXPECT_EQ(menu.last_visible_option, 19);
    // The saved entry is used up on return, and the inner page's builder slot is cleared.
    EXPECT_EQ(menu.saved_option[1], 0);
    EXPECT_EQ(menu.page_builders[1], nullptr);
    EXPECT_EQ(menu.page_builders[0], BuildOuterPage);
    EXPECT_EQ(menu.last_menu_prompt, 4);
    EXPECT_EQ(game->world().prompts.size(), 5u);

    // BACK at level 1 only drops to the main page. The menu stays open, and record 3 turns from
    // Back to Exit.
    TurnWith(game, {menutest::kBack});
    EXPECT_EQ(menu.level, 0);
    EXPECT_EQ(menu.page_builders[0], nullptr);
    EXPECT_TRUE(menu_open);
    EXPECT_EQ(game->FindPrompt(menu.menu_prompts[3].handle)->label, "Exit");
    EXPECT_TRUE(game->errors.empty());
}

// At level 0, BACK closes the menu within the same turn, and the legend takes back the prompt bar.
TEST(MenuSelectBack, BackOnTheMainPageClosesTheMenuInTheSamePass) {
    test::DirectGame game;
    menutest::Start();
    OpenMenu();
    ASSERT_EQ(menu.level, 0);
    TurnWith(game, {menutest::kBack});
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"BACK"});
    EXPECT_FALSE(menu_open);
    EXPECT_EQ(menu.pending_action, kPendingNone);
    EXPECT_EQ(menu.last_page_prompt, 9) << "the legend has the prompt bar back";
    EXPECT_EQ(menu.last_menu_prompt, -1);
}

void BuildChoicePage(int32_t) {
    // Option 0 runs an action, 1 opens a submenu, 2 has neither, 3 is a toggle with maximum 1, and
    // 4 is info.
    menu.action[Append("Runs", kAction)] = menutest::CountAction;
    menu.submenu[Append("Opens", kAction)] = BuildInnerPage;
    Append("Nothing", kAction);
    menu.int_max[Append("Switch", kToggle)] = 1;
    Append("Info", kInfo);
}

// HandleSelectBack only queues the selection; the action runs when ProcessPendingAction handles
// the queue, then the queue is empty.
TEST(MenuSelectBack, SelectQueuesTheActionWhichRunsLaterInThePass) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(BuildChoicePage);
    game.NextFrame();
    game->Press(menutest::kAccept);
    HandleSelectBack();
    EXPECT_EQ(menu.pending_action, kPendingSelect);
    EXPECT_EQ(menutest::actions, 0);
    ProcessPendingAction();
    EXPECT_EQ(menu.pending_action, kPendingNone);
    EXPECT_EQ(menutest::actions, 1);
}

// SELECT on option 2 still sounds. BACK and the keyboard control pressed in the same turn are then
// ignored: no level change, nothing queued, no text entry.
TEST(MenuSelectBack, SelectOnAnOptionWithNothingBehindItEndsThePassesInput) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(BuildChoicePage);
    menu.current_option = 2;
    TurnWith(game, {menutest::kAccept, menutest::kBack, menutest::kKeyboard});
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"SELECT"});
    EXPECT_EQ(menu.level, 1) << "the back control was not read";
    EXPECT_EQ(menu.pending_action, kPendingNone);
    EXPECT_EQ(test::CountCalls(game.game(), "OpenTextEntry"), 0);
}

TEST(MenuSelectBack, KeyboardControlOnAnOptionThatTakesNoTypingDoesNothing) {
    // None of these kinds takes typed input. The keyboard request is still queued, and processing
    // it only clears it: no text entry, sound or action.
    for (int option : {0, 3, 4}) {  // Action, Toggle, Info
        SCOPED_TRACE(testing::Message() << "option " << option);
        test::DirectGame game;
        menutest::Start();
        menutest::OpenAt(BuildChoicePage);
        menu.current_option = option;
        game.NextFrame();
        game->Press(menutest::kKeyboard);
        HandleSelectBack();
        EXPECT_EQ(menu.pending_action, kPendingKeyboard);
        ProcessPendingAction();
        EXPECT_EQ(menu.pending_action, kPendingNone);
        EXPECT_EQ(menu.keyboard_state, 0);
        EXPECT_EQ(test::CountCalls(game.game(), "OpenTextEntry"), 0);
        EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{});
        EXPECT_EQ(menutest::actions, 0);
    }
}

}  // namespace
