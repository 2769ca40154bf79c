// Navigation: the highlight with its scrolling and wrap-around, repeat and
// hold acceleration, value changes of each kind, list advance and the change
// notification.
#include <cmath>

#include "menu/menu.h"
#include "menu_fixture.h"
#include "test_support.h"

namespace {

using menutest::Append;
using Sounds = std::vector<std::string>;

// Presses a control in a new frame and runs HandleNavigation alone.
void NavigateWith(test::DirectGame& game, uint32_t control) {
    // Only the navigation step runs, not RunMenuTurn, so these tests see one press acted on
    // directly.
    game.NextFrame();
    game->Press(control);
    HandleNavigation();
}

// Where the highlight and the list stand. Scroll steps up and down add and
// take the row height in single precision, so a list scrolled back up may
// differ from the unscrolled one in the last bits; far below what a row moves.
struct Position {
    int current;
    int last_visible;
    float scroll_y;
    bool operator==(const Position& other) const {
        return current == other.current && last_visible == other.last_visible &&
               std::fabs(scroll_y - other.scroll_y) < 1e-6f;
    }
};
// gtest calls PrintTo to show a Position in failure messages.
void PrintTo(const Position& p, std::ostream* out) {
    *out << "option " << p.current << ", last visible " << p.last_visible << ", scroll "
         << p.scroll_y;
}

Position Here() {
    return {menu.current_option, menu.last_visible_option, menu.scroll_y};
}

TEST(MenuNavigation, ShortPageWrapsBothWaysWithItsSounds) {
    test::DirectGame game;
    menutest::Start();
    menutest::OpenAt(menutest::BuildNumberedPage);
    // With four rows, 3 is the bottom, so down wraps to 0 and up from 0 wraps back to 3.
    menu.current_option = 3;
    NavigateWith(game, menutest::kDown);
    EXPECT_EQ(menu.current_option, 0);
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"NAV_DOWN"});
    NavigateWith(game, menutest::kUp);
    EXPECT_EQ(menu.current_option, 3);
    EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{"NAV_UP"});
    // The short page keeps its unscrolled place after both wraps: scroll_y 0.09 and last visible
    // option 12.
    EXPECT_EQ(menu.scroll_y, 0.09f);
    EXPECT_EQ(menu.last_visible_option, 12);
}

TEST(MenuNavigation, LongPageScrollsUnderTheSeventhRowAndUpRetracesDown) {
    test::DirectGame game;
    menutest::Start();
    // Set after Start, which resets page_size to 4, and before OpenAt, which builds the page.
    menutest::page_size = 20;
    menutest::OpenAt(menutest::BuildNumberedPage);
    std::vector<Position> going_down = {Here()};
    for (int k = 0; k < 19; ++k) {
        NavigateWith(game, menutest::kDown);
        going_down.push_back(Here());
        // The first visible row is last_visible_option - 12, so this is the highlight's row within
        // a window of 13.
        const int row_on_screen = menu.current_option - (menu.last_visible_option - 12);
        // Expected row: option 5 sits at row 5; from 6 to 13 the highlight stays on row 6 while
        // the list scrolls; past 13 the list has reached its end, so option 14 sits at row 7 and
        // 19 at row 12.
        EXPECT_EQ(row_on_screen,
                  std::min(menu.current_option, 6 + std::max(0, menu.current_option - 13)))
            << "at option " << menu.current_option;
    }
    EXPECT_EQ(menu.current_option, 19);
    EXPECT_EQ(menu.last_visible_option, 19);

    // Going down past 19 returns the exact position recorded before the first step.
    NavigateWith(game, menutest::kDown);
    EXPECT_EQ(Here(), going_down.front()) << "down past the end wraps to the unscrolled top";
    NavigateWith(game, menutest::kUp);
    EXPECT_EQ(Here(), going_down.back()) << "up past the top shows the end as down left it";
    // Each up step must land on the same position the matching down step recorded.
    for (int k = 18; k >= 0; --k) {
        NavigateWith(game, menutest::kUp);
        EXPECT_EQ(Here(), going_down[static_cast<size_t>(k)]) << "at option " << k;
    }
}

void BuildActionPage(int32_t) {
    // Fifty rows with actions, so holding down through the whole test never reaches the end and
    // every accept has an action to run.
    for (int k = 0; k < 50; ++k) menu.action[Append("Action")] = menutest::CountAction;
}

TEST(MenuNavigation, HeldControlRepeatsAfter200msThenEvery80msOnceHeldPast500ms) {
    // Frames of 10 ms: down goes down in frame 5, up in 90, down again in 100.
    // Accept is pressed once during the fast repeat and once after it.
    test::DirectGame game(test::ScenarioFrom(R"({"frame_ms": 10, "events": [
        {"frame": 5, "hold": ["0x05CA7C52"]},
        {"frame": 60, "press": ["0x43DBF61F"]},
        {"frame": 90, "release": ["0x05CA7C52"]},
        {"frame": 95, "press": ["0x43DBF61F"]},
        {"frame": 100, "hold": ["0x05CA7C52"]}]})"));
    menutest::Start();
    menutest::OpenAt(BuildActionPage);
    // Worked from 10 ms frames: the first step is at frame 5; each slow repeat waits more than 200
    // ms, giving 26 and 47; from frame 55 the hold has passed 500 ms and repeat_delay turns 80, so
    // steps fall every 90 ms at 56, 65, 74, 83; the release at 90 restores 200, and the new hold
    // steps at 100, 121, 142.
    std::vector<int> step_frames;
    std::vector<int> select_frames;
    for (int k = 0; k <= 145; ++k) {
        // Frame 0 is the frame the menu opened in; its SELECT is the opening sound, which the
        // check below leaves out.
        if (k > 0) game.NextFrame();
        const int before = menu.current_option;
        RunMenuTurn();
        if (menu.current_option != before) step_frames.push_back(k);
        for (const std::string& sound : menutest::Sounds(game.game(), k)) {
            if (sound == "SELECT" && k > 0) select_frames.push_back(k);
        }
        // Frame 54 still has the slow delay, and at 90 the release brings it back.
        if (k == 54 || k == 90) {
            EXPECT_EQ(menu.repeat_delay, 200) << "frame " << k;
        } else if (k == 55) {
            EXPECT_EQ(menu.repeat_delay, 80) << "the hold passed 500 ms";
        }
    }
    // At once; after more than 200 ms (210, 420); past 500 ms of hold every
    // step of more than 80 ms; after the release the slow repeat again.
    EXPECT_EQ(step_frames, (std::vector<int>{5, 26, 47, 56, 65, 74, 83, 100, 121, 142}));
    EXPECT_EQ(select_frames, std::vector<int>{95}) << "accept selects only without fast repeat";
    EXPECT_EQ(menutest::actions, 1);
}

// One option of a kind at row 0 of the page.
int32_t kind_under_test = kInt;
// Reads kind_under_test, so each case sets it before OpenAt.
void BuildOneOptionPage(int32_t) {
    const int32_t o = Append("Value", kind_under_test);
    menu.action[o] = menutest::CountAction;
}

TEST(MenuNavigation, IntegerKindsWrapOnlyAtTheirBounds) {
    struct Case {
        int32_t kind;
        int32_t value;
        uint32_t control;
        int32_t expected;
        const char* sound;
    };
    // Range 1..5: a value equal to a bound wraps to the other; 7 above the range just steps to 8
    // and 0 below it to -1, as only equality wraps.
    const Case cases[] = {
        {kInt, 5, menutest::kRight, 1, "NAV_RIGHT"},  // at the top: to the bottom
        {kInt, 1, menutest::kLeft, 5, "NAV_LEFT"},    // at the bottom: to the top
        {kInt, 3, menutest::kRight, 4, "NAV_RIGHT"},
        {kIntAlt, 3, menutest::kLeft, 2, "NAV_LEFT"},
        {kIntEditable, 5, menutest::kRight, 1, "NAV_RIGHT"},
        {kInt, 7, menutest::kRight, 8, "NAV_RIGHT"},  // out of range: only equality wraps
        {kInt, 0, menutest::kLeft, -1, "NAV_LEFT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value);
        test::DirectGame game;
        menutest::Start();
        kind_under_test = c.kind;
        menutest::OpenAt(BuildOneOptionPage);
        menu.int_value[0] = c.value;
        menu.int_min[0] = 1;
        menu.int_max[0] = 5;
        NavigateWith(game, c.control);
        EXPECT_EQ(menu.int_value[0], c.expected);
        EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{c.sound});
        EXPECT_EQ(menutest::actions, 0) << "no change notification asked for";
    }
}

TEST(MenuNavigation, FloatStepFollowsDecimalsAndSlowerFasterAndWrapsAtTheBounds) {
    struct Case {
        int32_t kind;
        int32_t decimals;
        float value;
        uint32_t control;
        std::vector<uint32_t> held;
        float expected;
    };
    // The option's int_value holds the decimals. Steps seen: 0 decimals 1, 1 decimal 0.1, 2 and 3
    // decimals 0.01, slower 0.001 (also with faster held, but 0.01 at -1 decimals), faster with 4
    // decimals 0.1. Expected values are the same float sums, so EXPECT_EQ compares exact bits.
    const Case cases[] = {
        {kFloat, 0, 1.0f, menutest::kRight, {}, 1.0f + 1.0f},
        {kFloat, 1, 1.0f, menutest::kRight, {}, 1.0f + 0.1f},
        {kFloat, 2, 1.0f, menutest::kLeft, {}, 1.0f - 0.01f},
        {kFloat, 3, 1.0f, menutest::kRight, {}, 1.0f + 0.01f},
        {kFloat, 3, 1.0f, menutest::kRight, {menutest::kSlower}, 1.0f + 0.001f},
        {kFloatEditable, 4, 1.0f, menutest::kRight, {menutest::kFaster}, 1.0f + 0.1f},
        {kFloat, 3, 1.0f, menutest::kLeft, {menutest::kSlower, menutest::kFaster}, 1.0f - 0.001f},
        {kFloat, -1, 1.0f, menutest::kRight, {menutest::kSlower}, 1.0f + 0.01f},
        {kFloat, 0, 100.0f, menutest::kRight, {}, -100.0f},  // at the top: to the bottom
        {kFloat, 0, -100.0f, menutest::kLeft, {}, 100.0f},   // at the bottom: to the top
        {kFloat, 0, 99.5f, menutest::kRight, {}, 100.5f},    // not clamped before the wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "decimals " << c.decimals << " value " << c.value
                                        << " held " << c.held.size());
        test::DirectGame game;
        menutest::Start();
        kind_under_test = c.kind;
        menutest::OpenAt(BuildOneOptionPage);
        menu.int_value[0] = c.decimals;
        menu.float_value[0] = c.value;
        // With bounds of plus and minus 100, only a value exactly at a bound wraps: 99.5 steps
        // past the top to 100.5.
        menu.float_min[0] = -100.0f;
        menu.float_max[0] = 100.0f;
        // Press and holds are set by hand in one frame, since NavigateWith presses one control and
        // cannot hold others.
        game.NextFrame();
        game->Press(c.control);
        for (uint32_t control : c.held) game->Hold(control);
        // The menu's turn blocks slower and faster: they count through the
        // blocked query.
        RunMenuTurn();
        EXPECT_EQ(menu.float_value[0], c.expected);
        EXPECT_EQ(menutest::Sounds(game.game(), game->frame()),
                  Sounds{c.control == menutest::kRight ? "NAV_RIGHT" : "NAV_LEFT"});
    }
}

// Index 0 has no fruit name; the list runs from list_min 1 to int_max 3.
const char* const kFruit[] = {"", "Apple", "Pear", "Plum"};

// Both are read by BuildListPage on every build; each case sets them before OpenAt.
int32_t list_int_min = 0;
bool list_notifies = false;

// A list of three fruits in the middle of a page; its text follows its index.
void BuildListPage(int32_t) {
    ++menutest::builds;
    Append("Before");
    const int32_t o = Append("Fruit", kind_under_test);
    menu.list_min[o] = 1;
    menu.int_max[o] = 3;
    menu.int_min[o] = list_int_min;
    menu.notify_on_change[o] = list_notifies;
    menu.action[o] = menutest::CountAction;
    // The text comes from whichever index this kind keeps, so a rebuild shows the new value.
    const int32_t index = kind_under_test == kList ? menu.list_index[o] : menu.list_index_alt[o];
    menu.text[o] = kFruit[index];
    Append("After");
}

TEST(MenuNavigation, ListChangeRebuildsThePageAndKeepsItsIndexAndHighlight) {
    for (int32_t kind : {kList, kListAlt}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        test::DirectGame game;
        menutest::Start();
        kind_under_test = kind;
        list_int_min = 0;
        list_notifies = false;
        // Row 1's index slot for this kind, set to 1 before OpenAt so the first build shows Apple;
        // the other kind's slot is expected to stay 0.
        int32_t& index = kind == kList ? menu.list_index[1] : menu.list_index_alt[1];
        const int32_t& other = kind == kList ? menu.list_index_alt[1] : menu.list_index[1];
        index = 1;
        menutest::OpenAt(BuildListPage);
        // Highlight the list's row, 1. From index 1, right gives 2 and 3, then wraps from int_max
        // 3 to list_min 1, and left wraps back to 3, where the index ends.
        menu.current_option = 1;
        const struct {
            uint32_t control;
            const char* text;
        } steps[] = {{menutest::kRight, "Pear"},
                     {menutest::kRight, "Plum"},
                     {menutest::kRight, "Apple"},  // from int_max to list_min
                     {menutest::kLeft, "Plum"}};   // and back
        // Local count shadowing menutest::builds; each step must rebuild the page exactly once.
        int builds = menutest::builds;
        for (const auto& step : steps) {
            NavigateWith(game, step.control);
            EXPECT_STREQ(menu.text[1], step.text);
            EXPECT_EQ(menutest::builds, ++builds);
            EXPECT_EQ(menu.current_option, 1);
            EXPECT_EQ(menu.last_menu_prompt, 4) << "the rebuilt page has its prompts";
        }
        EXPECT_EQ(index, 3);
        EXPECT_EQ(other, 0);
        // SELECT is the opening sound; each step adds its direction's sound.
        EXPECT_EQ(menutest::Sounds(game.game()),
                  (Sounds{"SELECT", "NAV_RIGHT", "NAV_RIGHT", "NAV_RIGHT", "NAV_LEFT"}));
    }
}

TEST(MenuNavigation, AcceptAdvancesListsThatAskForItAndRunsTheChangeNotification) {
    struct Case {
        int32_t kind;
        int32_t int_min;
        bool notify;
        const char* text;
        int actions;
    };
    // With int_min 1 accept advances Apple to Pear; with int_min 0 it stays on Apple. Either way
    // notify_on_change alone decides whether the action runs once.
    const Case cases[] = {
        {kList, 1, false, "Pear", 0},
        {kListAlt, 1, true, "Pear", 1},  // notified after the rebuild
        {kList, 0, true, "Apple", 1},    // does not advance, still notifies
        {kList, 0, false, "Apple", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " int_min " << c.int_min);
        test::DirectGame game;
        menutest::Start();
        kind_under_test = c.kind;
        // Both kinds' slots start at index 1, so either kind opens on Apple.
        menu.list_index[1] = 1;
        menu.list_index_alt[1] = 1;
        list_int_min = c.int_min;
        list_notifies = c.notify;
        menutest::OpenAt(BuildListPage);
        menu.current_option = 1;
        NavigateWith(game, menutest::kAccept);
        EXPECT_STREQ(menu.text[1], c.text);
        EXPECT_EQ(menutest::actions, c.actions);
        EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), Sounds{}) << "no sound for accept";
    }
}

TEST(MenuNavigation, TogglesChangeOnlyThroughTheirNotification) {
    struct Case {
        int32_t kind;
        bool notify;
        uint32_t control;
        Sounds sounds;
        int actions;
    };
    // A toggle sounds and notifies only when notify_on_change is set; an Action notifies without a
    // sound, Info does nothing, and an Int plays its sound and notifies.
    const Case cases[] = {
        {kToggle, true, menutest::kLeft, {"NAV_LEFT"}, 1},
        {kToggle, true, menutest::kRight, {"NAV_RIGHT"}, 1},
        {kToggle, false, menutest::kRight, {}, 0},
        {kAction, true, menutest::kRight, {}, 1},  // no change, but notified
        {kInfo, false, menutest::kLeft, {}, 0},
        {kInt, true, menutest::kRight, {"NAV_RIGHT"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " notify " << c.notify);
        test::DirectGame game;
        menutest::Start();
        kind_under_test = c.kind;
        menutest::OpenAt(BuildOneOptionPage);
        menu.notify_on_change[0] = c.notify;
        // For the toggle, the check below shows navigation leaves this int_max of 1 untouched.
        menu.int_max[0] = 1;
        NavigateWith(game, c.control);
        EXPECT_EQ(menutest::Sounds(game.game(), game->frame()), c.sounds);
        EXPECT_EQ(menutest::actions, c.actions);
        EXPECT_EQ(menu.int_max[0], 1) << "the toggle's state is the action's to change";
    }
}

}  // namespace
