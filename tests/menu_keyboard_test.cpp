// Values typed on the game's keyboard: numbers read and held to the option's
// range, texts copied, cancelled and still-open keyboards, and the length
// limit the keyboard is shown with.
#include <cstring>

#include "menu/menu.h"
#include "menu_fixture.h"
#include "test_support.h"

namespace {

using menutest::Append;

// Read by BuildEditPage when the page is built, so EditGame sets them between Start and OpenAt;
// they keep their last values across tests.
int32_t edit_kind = kIntEditable;
int32_t edit_max_length = 0;
const char* edit_text = nullptr;

// One editable option with an action, ranges 1..10 and -100..100.
void BuildEditPage(int32_t) {
    const int32_t o = Append("Edit", edit_kind);
    menu.action[o] = menutest::CountAction;
    menu.int_value[o] = 5;
    menu.int_min[o] = 1;
    menu.int_max[o] = 10;
    menu.float_value[o] = 1.0f;
    menu.float_min[o] = -100.0f;
    menu.float_max[o] = 100.0f;
    // 0 here means no limit; the keyboard test shows an integer option then stores 3 and opens the
    // keyboard with 4.
    menu.keyboard_max_length[o] = edit_max_length;
    menu.text[o] = edit_text;
}

// A game whose keyboard gives these answers, one per keyboard shown, with the
// menu open on the edit page.
struct EditGame {
    explicit EditGame(int32_t kind, const std::string& answers, const char* text = nullptr,
                      int32_t max_length = 0)
        : game(test::ScenarioFrom(R"({"world": {"text_entry": [)" + answers + "]}}")) {
        menutest::Start();
        edit_kind = kind;
        edit_max_length = max_length;
        edit_text = text;
        // Opening runs BuildEditPage, so the globals above must already hold this game's values.
        menutest::OpenAt(BuildEditPage);
    }
    // Presses controls in a new frame and runs the menu's turn.
    void Turn(std::initializer_list<uint32_t> controls = {}) {
        // The frame is advanced first so the presses and any sounds belong to the new frame that
        // Sounds(game, frame) reads.
        game.NextFrame();
        for (uint32_t control : controls) game->Press(control);
        RunMenuTurn();
    }
    test::DirectGame game;
};

// Builds one text_entry answer: Answer("9") gives {"after_frames": 1, "status": 1, "result": "9"}.
// In these tests status 1 is taken, 2 and 3 cancel, and 0 keeps the keyboard up.
std::string Answer(const char* result, int status = 1, int after_frames = 1) {
    return R"({"after_frames": )" + std::to_string(after_frames) + R"(, "status": )" +
           std::to_string(status) + R"(, "result": ")" + result + R"("})";
}

TEST(MenuKeyboard, TypedIntegersAreReadLikeStreamExtractionAndHeldToTheRange) {
    struct Case {
        const char* typed;
        int32_t stored;
        int actions;
    };
    // Worked on the 1..10 range starting at 5: 25 clamps to 10, -3 to 1, 7abc reads its leading 7,
    // a leading space and plus sign are accepted, and text with no number or past int32 leaves 5
    // and runs no action.
    const Case cases[] = {
        {"25", 10, 1}, {"-3", 1, 1},  {"7abc", 7, 1},
        {"abc", 5, 0}, {" +8", 8, 1}, {"99999999999", 5, 0},  // past the int32 range: not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Three passes per case: the first opens the keyboard, the second reads its answer, the
        // third runs the option's action.
        EditGame edit(kIntEditable, Answer(c.typed));
        edit.Turn({menutest::kKeyboard});  // the keyboard comes up in this pass
        EXPECT_EQ(menu.pending_action, kPendingKeyboard);
        EXPECT_EQ(menu.keyboard_state, 1);
        edit.Turn();  // it answers
        EXPECT_EQ(menu.int_value[0], c.stored);
        EXPECT_EQ(menutest::actions, 0) << "the action waits for the next pass";
        edit.Turn();
        EXPECT_EQ(menutest::actions, c.actions);
        EXPECT_EQ(menu.pending_action, kPendingNone);
        EXPECT_EQ(menu.keyboard_state, 0);
        EXPECT_TRUE(edit.game->errors.empty());
    }
}

TEST(MenuKeyboard, TypedFloatIsStoredAndItsActionRunsInTheNextPass) {
    struct Case {
        const char* typed;
        float stored;
        int actions;
    };
    const Case cases[] = {
        {"12.5", 12.5f, 1}, {"250", 100.0f, 1}, {"-1e3", -100.0f, 1}, {"x1", 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditGame edit(kFloatEditable, Answer(c.typed));
        edit.Turn({menutest::kKeyboard});
        edit.Turn();
        EXPECT_EQ(menu.float_value[0], c.stored);
        EXPECT_EQ(menutest::actions, 0);
        edit.Turn();
        EXPECT_EQ(menutest::actions, c.actions);
    }
}

TEST(MenuKeyboard, KeyboardIsShownWithTheOptionsLimitPlusOne) {
    {
        // An empty answers list is enough here; only what the keyboard was opened with is checked.
        EditGame edit(kIntEditable, "");
        edit.Turn({menutest::kKeyboard});
        EXPECT_EQ(edit.game->world().keyboard.max_length, 4) << "no limit: 3, shown as 4";
        EXPECT_EQ(menu.keyboard_max_length[0], 3);
        EXPECT_EQ(edit.game->world().keyboard.initial_text, "");
    }
    {
        // A text option with limit 10 and text Old opens the keyboard with 11 and Old as its
        // initial text.
        EditGame edit(kTextEditable, "", "Old", 10);
        edit.Turn({menutest::kKeyboard});
        EXPECT_EQ(edit.game->world().keyboard.max_length, 11);
        EXPECT_EQ(edit.game->world().keyboard.initial_text, "Old");
    }
}

TEST(MenuKeyboard, CancelledKeyboardChangesNothingAndFreesTheMenu) {
    for (int status : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "status " << status);
        // The first answer cancels with the status under test; the second, 9, answers the keyboard
        // opened later.
        EditGame edit(kIntEditable, Answer("", status) + "," + Answer("9"));
        edit.Turn({menutest::kKeyboard});
        edit.Turn();
        EXPECT_EQ(menu.pending_action, kPendingNone);
        EXPECT_EQ(menu.keyboard_state, 0);
        EXPECT_EQ(menu.int_value[0], 5);
        edit.Turn({menutest::kDown});
        // Only this frame's sounds count, so NAV_DOWN shows navigation ran in this turn.
        EXPECT_EQ(menutest::Sounds(edit.game.game(), edit.game->frame()),
                  std::vector<std::string>{"NAV_DOWN"})
            << "the menu takes input again";
        EXPECT_EQ(menutest::actions, 0);
        // A later keyboard works as the first did.
        edit.Turn({menutest::kKeyboard});
        edit.Turn();
        EXPECT_EQ(menu.int_value[0], 9);
        EXPECT_TRUE(edit.game->errors.empty());
    }
}

TEST(MenuKeyboard, WhileTheKeyboardIsUpTheMenuIsFrozen) {
    // Still editing, then a status the menu does not know: both keep it up.
    EditGame edit(kIntEditable, Answer("4", 0, 1));
    edit.Turn({menutest::kKeyboard});
    for (int k = 0; k < 3; ++k) {
        edit.Turn({menutest::kDown});
        EXPECT_EQ(menu.pending_action, kPendingKeyboard);
        EXPECT_EQ(menu.keyboard_state, 1);
    }
    // One open in the first pass, then one poll for each of the three frozen passes.
    EXPECT_EQ(test::CountCalls(edit.game.game(), "OpenTextEntry"), 1);
    EXPECT_EQ(test::CountCalls(edit.game.game(), "PollTextEntry"), 3);
    for (const std::string& sound : menutest::Sounds(edit.game.game()))
        EXPECT_NE(sound, "NAV_DOWN");
}

TEST(MenuKeyboard, SelectOnAnEmptyTextOptionAsksForTheTextAndThenRunsTheAction) {
    EditGame edit(kTextEditable, Answer("Hello"));
    // An empty text option takes SELECT as a request for the text, so no action runs in this pass.
    edit.Turn({menutest::kAccept});
    EXPECT_EQ(menutest::actions, 0);
    EXPECT_EQ(test::CountCalls(edit.game.game(), "OpenTextEntry"), 1);
    edit.Turn();
    EXPECT_STREQ(menu.text[0], "Hello");
    // Comparing pointers, not contents: the menu's text must not point into the keyboard's result
    // buffer.
    EXPECT_NE(menu.text[0], edit.game->world().keyboard.result.c_str())
        << "kept as the menu's copy";
    EXPECT_EQ(menutest::actions, 0);
    edit.Turn();
    EXPECT_EQ(menutest::actions, 1);
    // With its text, SELECT runs the action at once.
    edit.Turn({menutest::kAccept});
    EXPECT_EQ(menutest::actions, 2);
    EXPECT_EQ(test::CountCalls(edit.game.game(), "OpenTextEntry"), 1);
}

TEST(MenuKeyboard, TypedTextOf65CharactersOrMoreIsRefused) {
    // The limit counts characters: 64 two-byte characters are kept whole.
    std::string wide;
    // Each appended pair is one two-byte character: 64 of them make 128 bytes yet stay within the
    // 64-character limit.
    for (int i = 0; i < 64; ++i) wide += "\xC3\xA9";
    const struct {
        std::string typed;
        bool accepted;
    } cases[] = {{std::string(64, 'k'), true},
                 {std::string(65, 'k'), false},
                 {wide, true},
                 {wide + "\xC3\xA9", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed.size() << " bytes");
        // Starting text Old shows what a refused answer leaves behind; a refused answer also runs
        // no action.
        EditGame edit(kTextEditable, Answer(c.typed.c_str()), "Old");
        edit.Turn({menutest::kKeyboard});
        edit.Turn();
        edit.Turn();
        EXPECT_STREQ(menu.text[0], c.accepted ? c.typed.c_str() : "Old");
        EXPECT_EQ(menutest::actions, c.accepted ? 1 : 0);
    }
}

}  // namespace
