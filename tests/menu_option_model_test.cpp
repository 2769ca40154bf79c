// The option table: restoring the highlight with its scroll position, emptying
// a page, rebuilding it in place, and the capacities held in debug builds.
#include "menu/menu.h"
#include "menu_fixture.h"
#include "test_support.h"

namespace {

using menutest::Append;

// Where the list stands after s scroll steps down from the top.
float ScrollYAfter(int steps) {
    float y = 0.09f;
    for (int k = 0; k < steps; ++k) y -= 0.04f;
    return y;
}

void ExpectScrolled(int steps) {
    EXPECT_EQ(menu.scroll_y, ScrollYAfter(steps));
    EXPECT_EQ(menu.last_visible_option, 12 + steps);
}

TEST(MenuOptionModel, RestoreHighlightsTheSavedOptionAndScrollsItToTheSeventhRow) {
    struct Case {
        int page_size;
        int saved;
        int highlighted;
        int scroll_steps;
    };
    const Case cases[] = {
        {20, 15, 15, 7},                   // near the end: the last option sits on the last row
        {20, 3, 3, 0},   {20, 10, 10, 4},  // option 10 on the seventh row
        {20, 25, 19, 7},                   // the page got shorter: the last option
        {4, 3, 3, 0},                      // short pages never scroll
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page_size << " options, saved " << c.saved);
        test::DirectGame game;
        menutest::Start();
        menutest::page_size = c.page_size;
        menutest::OpenAt(menutest::BuildNumberedPage);
        menu.saved_option[1] = c.saved;
        RebuildPage(false);
        EXPECT_EQ(menu.current_option, c.highlighted);
        ExpectScrolled(c.scroll_steps);
        EXPECT_EQ(menu.saved_option[1], 0);
    }
}

TEST(MenuOptionModel, RebuildKeepsTheHighlightOnlyWhenAsked) {
    test::DirectGame game;
    menutest::Start();
    menutest::page_size = 20;
    menutest::OpenAt(menutest::BuildNumberedPage);
    menu.current_option = 10;
    RebuildPage(true);
    EXPECT_EQ(menutest::builds, 2);
    EXPECT_EQ(menu.current_option, 10);
    ExpectScrolled(4);
    EXPECT_EQ(menu.saved_option[1], 0);
    // The saved entry was used up, so a rebuild without keep starts at the top.
    RebuildPage(false);
    EXPECT_EQ(menu.current_option, 0);
    ExpectScrolled(0);
}

int32_t kept_slot = -1;
void FrameFunction() {}

// One option of every field set, and a list of each kind.
void BuildFullPage(int32_t) {
    menu.title = "FULL";
    const int32_t o = Append("Full", kFloatEditable);
    menu.submenu[o] = menutest::BuildNumberedPage;
    menu.action[o] = menutest::CountAction;
    menu.notify_on_change[o] = true;
    menu.int_value[o] = 3;
    menu.int_min[o] = 1;
    menu.int_max[o] = 9;
    menu.float_value[o] = 1.5f;
    menu.float_min[o] = -2.0f;
    menu.float_max[o] = 2.0f;
    menu.text[o] = "text";
    menu.keyboard_max_length[o] = 8;
    menu.list_min[o] = 1;
    kept_slot = Append("List", kList);
    menu.page_frame_functions[menu.level] = FrameFunction;
}

TEST(MenuOptionModel, ClearEmptiesThePageButKeepsListIndexesTitleAndHighlight) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(BuildFullPage);
    menu.list_index[kept_slot] = 4;
    menu.list_index_alt[kept_slot] = 2;
    menu.current_option = 1;
    menu.pending_action = kPendingKeyboard;
    menu.keyboard_state = 1;
    SetMenuMessage(0, "Saved.");
    menu.scroll_y = 0.0f;
    menu.last_visible_option = 15;
    ASSERT_EQ(game->world().prompts.size(), 5u);

    ClearPage();
    EXPECT_EQ(menu.last_option, -1);
    for (int o = 0; o < 2; ++o) {
        EXPECT_EQ(menu.label[o], nullptr);
        EXPECT_EQ(menu.kind[o], kAction);
        EXPECT_EQ(menu.submenu[o], nullptr);
        EXPECT_EQ(menu.action[o], nullptr);
        EXPECT_FALSE(menu.notify_on_change[o]);
        EXPECT_EQ(menu.int_value[o], 0);
        EXPECT_EQ(menu.int_min[o], 0);
        EXPECT_EQ(menu.int_max[o], 0);
        EXPECT_EQ(menu.float_value[o], 0.0f);
        EXPECT_EQ(menu.float_min[o], 0.0f);
        EXPECT_EQ(menu.float_max[o], 0.0f);
        EXPECT_EQ(menu.text[o], nullptr);
        EXPECT_EQ(menu.keyboard_max_length[o], 0);
        EXPECT_EQ(menu.list_min[o], 0);
    }
    EXPECT_EQ(menu.list_index[kept_slot], 4);
    EXPECT_EQ(menu.list_index_alt[kept_slot], 2);
    EXPECT_STREQ(menu.title, "FULL");
    EXPECT_EQ(menu.level, 1);
    EXPECT_EQ(menu.current_option, 1);
    EXPECT_EQ(menu.page_frame_functions[1], nullptr);
    EXPECT_EQ(menu.pending_action, kPendingNone);
    EXPECT_EQ(menu.keyboard_state, 0);
    EXPECT_EQ(menu.message_time, 0);
    ExpectScrolled(0);
    EXPECT_EQ(menu.last_menu_prompt, -1);
    EXPECT_EQ(menu.last_page_prompt, -1);
    EXPECT_TRUE(game->world().prompts.empty());
}

void BuildEmptyPage(int32_t) {
    menu.title = "EMPTY";
}

TEST(MenuOptionModel, AnEmptyPageKeepsTheHighlightOnRowZero) {
    // Every page should have an option; one that has none must not leave the
    // highlight at -1, outside every table.
    test::DirectGame game;
    menutest::Start();
    menu.saved_option[1] = 5;
    menutest::OpenAt(BuildEmptyPage);
    EXPECT_EQ(menu.last_option, -1);
    EXPECT_EQ(menu.current_option, 0);
    for (uint32_t control : {menutest::kUp, menutest::kDown}) {
        game.NextFrame();
        game->Press(control);
        RunMenuTurn();
        EXPECT_EQ(menu.current_option, 0);
    }
    EXPECT_TRUE(game->errors.empty());
}

// A debug build stops a builder that goes past a table's capacity.
#ifndef NDEBUG
void BuildTooManyOptions(int32_t) {
    for (int k = 0; k < kMaxOptions; ++k) Append("Option");
    menu.last_option = kMaxOptions;  // one more counted than the table holds
}

void BuildTooManyPagePrompts(int32_t) {
    Append("Option");
    menu.last_page_prompt = kMaxPrompts;
}

void BuildSelfNestingPage(int32_t) {
    menu.submenu[Append("Deeper")] = BuildSelfNestingPage;
}

TEST(MenuOptionModelDeathTest, DebugBuildsStopABuilderPastACapacity) {
    test::DirectGame game;
    menutest::Start();
    EXPECT_DEATH(menutest::OpenAt(BuildTooManyOptions), "last_option < kMaxOptions");
    EXPECT_DEATH(menutest::OpenAt(BuildTooManyPagePrompts), "last_page_prompt < kMaxPrompts");
    auto enter_ten_levels = [&game] {
        menutest::OpenAt(BuildSelfNestingPage);
        for (int k = 0; k < kMaxLevels; ++k) {
            game.NextFrame();
            game->Press(menutest::kAccept);
            HandleSelectBack();
        }
    };
    EXPECT_DEATH(enter_ten_levels(), "level < kMaxLevels");
}
#endif

}  // namespace
