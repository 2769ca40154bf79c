// The prompt bar: prompt records made into game prompts, the camera's legend,
// the menu's five prompts and their visibility, and the hand-over between the
// legend and the menu.
#include "camera/camera.h"
#include "menu/menu.h"
#include "menu_fixture.h"
#include "test_support.h"

namespace {

using menutest::Append;

// Holds the label and control list expected of one game prompt, matched field by field against the
// sim::Prompt that a record's handle points to.
struct Shown {
    std::string label;
    std::vector<uint32_t> controls;
};

// Looks a prompt up by handle. When the handle is unknown, it records a non-fatal failure and
// returns a static default prompt instead of a null reference, so the caller's later checks still
// run and simply fail.
const sim::Prompt& GamePrompt(test::DirectGame& game, int32_t handle) {
    const sim::Prompt* prompt = game->FindPrompt(handle);
    if (!prompt) {
        ADD_FAILURE() << "no game prompt " << handle;
        static const sim::Prompt none;
        return none;
    }
    return *prompt;
}

// BuildControlsLegend fills page records 0 to 9 in the table's order and leaves the menu's records
// empty. The second build must replace the first set, not add to it.
TEST(MenuPrompts, LegendFillsTenPageRecordsInOrderAndRebuildingKeepsTen) {
    test::DirectGame game;
    menutest::Start();
    // Each entry pairs a label with the controls the game prompt must carry; legend rows with two
    // controls list both, in this order.
    const std::vector<Shown> expected = {
        {"Settings", {0x171910DCu}},
        {"Reset / Hud", {0x7DA48D2Au, 0x7C0162C0u}},
        {"Widescreen Borders", {0x43CDA5B0u}},
        {"Height", {0x51104035u, 0x6FED71BCu}},
        {"Slow / Fast(Hold)", {0xE885EF16u, 0x17BEC168u}},
        {"Roll", {0xAD7FCC5Bu, 0x65F9EC5Bu}},
        {"Field of View", {0x911CB09Eu, 0x4403F97Fu}},
        {"Move Camera", {0xFDA83190u, 0x4D8FB4C1u}},
        {"Rotate Camera", {0xD2047988u, 0xA987235Fu}},
        {"Exit", {0x308588E6u}},
    };
    // Two builds in a row: ten game prompts exist after each, and ten PromptDelete calls are
    // counted in all. The first build finds empty tables, which cost no calls, so the second build
    // is the one deleting the first build's ten.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(testing::Message() << "build " << build + 1);
        BuildControlsLegend();
        // Building the legend leaves the prompt bar with the camera, not the menu.
        EXPECT_FALSE(menu_prompts_active);
        EXPECT_EQ(menu.last_page_prompt, 9);
        EXPECT_EQ(menu.last_menu_prompt, -1);
        ASSERT_EQ(game->world().prompts.size(), 10u);
        for (int r = 0; r < 10; ++r) {
            const sim::Prompt& prompt = GamePrompt(game, menu.page_prompts[r].handle);
            EXPECT_EQ(prompt.label, expected[r].label) << "record " << r;
            EXPECT_EQ(prompt.controls, expected[r].controls) << "record " << r;
            EXPECT_TRUE(prompt.visible);
            // Every prompt goes through setup steps one to nine, once each and in order.
            EXPECT_EQ(prompt.setup_steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
    EXPECT_EQ(test::CountCalls(game.game(), "PromptDelete"), 10);
    EXPECT_TRUE(game->errors.empty());
}

// Registering the same two records twice gives two PromptCreate and two PromptSetText calls, not
// four, and two game prompts: the second pass adds nothing.
TEST(MenuPrompts, RegisteringTwiceCreatesEachPromptOnce) {
    test::DirectGame game;
    menutest::Start();
    menu.page_prompts[0] = PromptRecord{0, 0x171910DCu, 0, "One", true};
    // Record 1's last field is false, and its game prompt is expected to come out hidden below.
    menu.page_prompts[1] = PromptRecord{0, 0x7DA48D2Au, 0x7C0162C0u, "Two", false};
    menu.last_page_prompt = 1;
    RegisterPrompts(menu.page_prompts, menu.last_page_prompt);
    RegisterPrompts(menu.page_prompts, menu.last_page_prompt);
    EXPECT_EQ(test::CountCalls(game.game(), "PromptCreate"), 2);
    EXPECT_EQ(test::CountCalls(game.game(), "PromptSetText"), 2);
    EXPECT_EQ(game->world().prompts.size(), 2u);
    EXPECT_FALSE(GamePrompt(game, menu.page_prompts[1].handle).visible);
    // The setup calls carry their fixed arguments.
    const auto step6 = test::Calls(game.game(), "PromptSetupStep6");
    ASSERT_EQ(step6.size(), 2u);
    // Both records pass the same fixed values to the sixth setup step, checked on the first call.
    EXPECT_EQ(step6[0]->args[1], 18);
    EXPECT_EQ(step6[0]->args[2], 1);
    const auto text = test::Calls(game.game(), "MakeGameString");
    ASSERT_EQ(text.size(), 2u);
    // The label reaches the game through MakeGameString as a literal string, with these exact
    // arguments.
    EXPECT_EQ(text[0]->args, (nlohmann::json{10, "LITERAL_STRING", "One"}));
}

// With both tables empty, deleting must make no game call at all, and both counters stay at -1,
// the value for an empty table.
TEST(MenuPrompts, DeletingEmptyTablesDoesNothing) {
    test::DirectGame game;
    menutest::Start();
    // The trace is cleared so that only calls made by DeleteAllPrompts would show.
    game->trace.clear();
    DeleteAllPrompts();
    EXPECT_TRUE(game->trace.empty());
    EXPECT_EQ(menu.last_menu_prompt, -1);
    EXPECT_EQ(menu.last_page_prompt, -1);
}

// Opening a page builds five menu prompts: edit, step and change at records 0 to 2, then Back or
// Exit at 3 and Enter at 4. Record 3 reads Back on a page below the main one and Exit at level 0.
TEST(MenuPrompts, MenuPromptsNameBackOrExitByLevelAndFollowTheMenuState) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(menutest::BuildNumberedPage);
    ASSERT_EQ(menu.last_menu_prompt, 4);
    EXPECT_EQ(menu.edit_prompt, 0);
    EXPECT_EQ(menu.step_prompt, 1);
    EXPECT_EQ(menu.change_prompt, 2);
    const std::vector<Shown> expected = {
        {"Edit With Keyboard", {0xFBD7B3E6u}},
        {"Slower (Hold)/Faster (Hold)", {0xCBD5B26Eu, 0x110AD1D2u}},
        {"Decrease/Increase", {0xAD7FCC5Bu, 0x65F9EC5Bu}},
        {"Back", {0x308588E6u}},
        {"Enter", {0x43DBF61Fu}},
    };
    // Right after opening, the edit, step and change prompts are hidden and only Back and Enter
    // show.
    const bool visible[] = {false, false, false, true, true};
    for (int r = 0; r < 5; ++r) {
        const sim::Prompt& prompt = GamePrompt(game, menu.menu_prompts[r].handle);
        EXPECT_EQ(prompt.label, expected[r].label) << "record " << r;
        EXPECT_EQ(prompt.controls, expected[r].controls) << "record " << r;
        EXPECT_EQ(prompt.visible, visible[r]) << "record " << r;
    }

    // ClearPage empties the menu's prompt table, so the next BuildMenuPrompts makes new records.
    // Level 0 is set by hand to get the main page's Exit label.
    ClearPage();
    menu.level = 0;
    BuildMenuPrompts();
    EXPECT_EQ(GamePrompt(game, menu.menu_prompts[3].handle).label, "Exit");

    // Without the prompt bar nothing is built; with the menu closed only what
    // the table holds is registered.
    ClearPage();
    // With the prompt bar handed away, BuildMenuPrompts builds nothing.
    menu_prompts_active = false;
    BuildMenuPrompts();
    EXPECT_EQ(menu.last_menu_prompt, -1);
    menu_prompts_active = true;
    // With the bar active but the menu closed, only the records already in the table would be
    // registered. ClearPage left none, so no game prompt remains.
    menu_open = false;
    BuildMenuPrompts();
    EXPECT_EQ(menu.last_menu_prompt, -1);
    EXPECT_TRUE(game->world().prompts.empty());
}

// One option of each kind, in this order, for the visibility table.
void BuildKindsPage(int32_t) {
    // One option per kind; its index in this array is the option number used by the next test's
    // cases.
    const int32_t kinds[] = {kAction,        kInt,    kIntAlt, kFloat, kFloat,
                             kFloatEditable, kToggle, kToggle, kInfo,  kTextEditable,
                             kIntEditable,   kList,   kListAlt};
    for (int32_t kind : kinds) Append("Option", kind);
    menu.int_value[4] = 3;  // Float with 3 decimals
    menu.int_value[5] = 4;  // FloatEditable with 4
    // Only the second of the two toggles notifies on change, so the change prompt shows for option
    // 7 and not for option 6.
    menu.notify_on_change[7] = true;
}

// UpdateMenuFrame sets each prompt's visibility from the highlighted option. Edit shows for the
// three editable kinds. Step shows only for floats with a nonzero decimal count: option 4, with 3
// decimals, shows it, while option 3, the same kind with 0, does not. Change shows for value
// kinds, and for a toggle only when it notifies. Lists relabel change Previous/Next.
TEST(MenuPrompts, EditStepAndChangePromptsFollowTheHighlightedOption) {
    struct Case {
        int option;
        bool edit, step, change;
        const char* change_label;
    };
    const Case cases[] = {
        {0, false, false, false, "Decrease/Increase"},  // Action
        {1, false, false, true, "Decrease/Increase"},   // Int
        {2, false, false, true, "Decrease/Increase"},   // IntAlt
        {3, false, false, true, "Decrease/Increase"},   // Float, 0 decimals
        {4, false, true, true, "Decrease/Increase"},    // Float, 3 decimals
        {5, true, true, true, "Decrease/Increase"},     // FloatEditable, 4 decimals
        {6, false, false, false, "Decrease/Increase"},  // Toggle
        {7, false, false, true, "Decrease/Increase"},   // Toggle with notification
        {8, false, false, false, "Decrease/Increase"},  // Info
        {9, true, false, false, "Decrease/Increase"},   // TextEditable
        {10, true, false, true, "Decrease/Increase"},   // IntEditable
        {11, false, false, true, "Previous/Next"},      // List
        {12, false, false, true, "Previous/Next"},      // ListAlt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option);
        // A fresh game and menu for each case, so handles and prompts from the previous case
        // cannot be read by mistake.
        test::DirectGame game;
        menutest::Start();
        menutest::OpenAt(BuildKindsPage);
        menu.current_option = c.option;
        // The frame update applies visibility for the option set on the line before; opening alone
        // leaves the prompts as they were for option 0.
        UpdateMenuFrame();
        EXPECT_EQ(GamePrompt(game, menu.menu_prompts[menu.edit_prompt].handle).visible, c.edit);
        EXPECT_EQ(GamePrompt(game, menu.menu_prompts[menu.step_prompt].handle).visible, c.step);
        const sim::Prompt& change = GamePrompt(game, menu.menu_prompts[menu.change_prompt].handle);
        EXPECT_EQ(change.visible, c.change);
        EXPECT_EQ(change.label, c.change_label);
    }
}

TEST(MenuPrompts, OpenAndCloseHandThePromptBarBetweenLegendAndMenu) {
    for (bool hud_visible : {true, false}) {
        SCOPED_TRACE(testing::Message() << "hud " << hud_visible);
        test::DirectGame game;
        menutest::Start();
        // The hud flag decides whether the legend rebuilt on close is shown, checked after
        // CloseMenu.
        duzezav_state.hud_visible = hud_visible;
        BuildControlsLegend();
        ASSERT_EQ(game->world().prompts.size(), 10u);

        menutest::OpenAt(menutest::BuildNumberedPage);
        EXPECT_TRUE(menu_open);
        EXPECT_TRUE(menu_prompts_active);
        // Opening deletes every legend record: the page table is empty, and only the five menu
        // prompts exist in the game.
        EXPECT_EQ(menu.last_page_prompt, -1);
        ASSERT_EQ(game->world().prompts.size(), 5u);
        for (const auto& [handle, prompt] : game->world().prompts) {
            EXPECT_NE(prompt.label, "Settings") << "a legend prompt outlived the opening";
        }
        // Opening plays exactly one SELECT sound.
        EXPECT_EQ(menutest::Sounds(game.game()), (std::vector<std::string>{"SELECT"}));

        // Only the dictionaries that are loaded are released.
        game->world().textures["menu_textures"].loaded = true;
        game->world().textures["pausemenu_textures"].loaded = true;
        menu.textures_loaded = true;
        CloseMenu();
        EXPECT_FALSE(menu_open);
        EXPECT_FALSE(menu_prompts_active);
        EXPECT_FALSE(menu.textures_loaded);
        EXPECT_EQ(menu.last_option, -1);
        EXPECT_EQ(menu.last_menu_prompt, -1);
        // Closing deletes the menu's prompts, returns the bar, and rebuilds the ten legend
        // records.
        EXPECT_EQ(menu.last_page_prompt, 9);
        ASSERT_EQ(game->world().prompts.size(), 10u);
        for (int r = 0; r < 10; ++r) {
            EXPECT_EQ(GamePrompt(game, menu.page_prompts[r].handle).visible, hud_visible);
        }
        const auto releases = test::Calls(game.game(), "ReleaseTextureDict");
        ASSERT_EQ(releases.size(), 2u);
        EXPECT_EQ(releases[0]->args[0], "menu_textures");
        EXPECT_EQ(releases[1]->args[0], "pausemenu_textures");
        EXPECT_TRUE(game->errors.empty());
    }
}

}  // namespace

namespace {

// The whole script as the game runs it: the camera's legend, the settings
// control opening the menu, BACK on the main page closing it.
TEST(MenuPromptsScenario, PromptBarGoesToTheMenuAndBackToTheLegend) {
    // Frame 2 holds one control and presses the legend's Slow / Fast control, and frame 3 releases
    // the held one. Frame 5 presses the control the legend labels Settings, and frame 10 presses
    // the one labelled Exit, which is Back/Exit in the menu.
    sim::Simulation simulation(test::ScenarioFrom(R"({"frames": 14, "events": [
        {"frame": 2, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"]},
        {"frame": 3, "release": ["0x6DB8C62F"]},
        {"frame": 5, "press": ["0x171910DC"]},
        {"frame": 10, "press": ["0x308588E6"]}]})"),
                               test::TestOutDir(), QUORVEL_SCRIPT_PATH);
    simulation.Load();
    std::map<int, std::vector<std::string>> labels_by_frame;
    while (simulation.frames_run() < 14) {
        simulation.RunFrame();
        // Labels are keyed by the frame just run, counting from zero, to line up with the
        // scenario's frame numbers.
        auto& labels = labels_by_frame[simulation.frames_run() - 1];
        for (const auto& [handle, prompt] : simulation.game().world().prompts) {
            // Only visible prompts are listed, in the order world().prompts iterates them.
            if (prompt.visible) labels.push_back(prompt.label);
        }
    }
    simulation.Unload();
    const std::vector<std::string> legend = {
        "Settings", "Reset / Hud",   "Widescreen Borders", "Height",        "Slow / Fast(Hold)",
        "Roll",     "Field of View", "Move Camera",        "Rotate Camera", "Exit"};
    // Nothing shows at frame 1 and the legend shows from frame 2. On frames 5 to 9 the menu's main
    // page shows just Exit and Enter. The BACK at frame 10 closes it, and the legend is back that
    // same frame.
    EXPECT_TRUE(labels_by_frame[1].empty());
    EXPECT_EQ(labels_by_frame[2], legend);
    EXPECT_EQ(labels_by_frame[5], (std::vector<std::string>{"Exit", "Enter"}));
    EXPECT_EQ(labels_by_frame[9], (std::vector<std::string>{"Exit", "Enter"}));
    EXPECT_EQ(labels_by_frame[10], legend);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(simulation.game().errors.empty()) << simulation.game().errors.front();
}

}  // namespace
