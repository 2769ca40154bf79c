// The drawing primitives as the game receives them: the window width, the
// style preamble, the text draw and the sprite draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/markup.h"
#include "test_support.h"

namespace {

TEST(DrawPrimitives, ClientWidthComesFromTheGameWindow) {
    const struct {
        const char* scenario;
        int32_t before;
        int32_t after;
    } cases[] = {
        {R"({"client_width": 2560})", 0, 2560},
        {R"({"client_width": 1366})", 1920, 1366},
        // No game window: the last width read stays.
        {R"({"client_width": null})", 1366, 1366},
        {R"({"client_width": null})", 0, 0},
    };
    for (const auto& c : cases) {
        test::DirectGame game(test::ScenarioFrom(c.scenario));
        client_width = c.before;
        RefreshClientWidth();
        EXPECT_EQ(client_width, c.after) << c.scenario;
    }
}

TEST(DrawPrimitives, StyledTextIsFourStyleCallsThenStringAndDraw) {
    test::DirectGame game;
    SetTextStyle(0.0f, 0.33f, 185, 0, 0, true);
    const std::string text =
        "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>Hi</FONT>";
    MarkupText& markup = StartMarkupText();
    AppendText(markup, text);
    DrawMarkupText(markup, 0.25f, 0.5f);
    const std::vector<std::string> names = test::CallNames(game.game());
    EXPECT_EQ(names, (std::vector<std::string>{"SetTextScale", "SetTextColour", "SetTextCentred",
                                               "SetTextShadow", "MakeGameString", "DrawText"}));
    const auto& trace = game->trace;
    ASSERT_EQ(trace.size(), 6u);
    EXPECT_EQ(trace[0].args, (nlohmann::json{0.0, 0.33}));
    EXPECT_EQ(trace[1].args, (nlohmann::json{185, 0, 0, 255}));
    EXPECT_EQ(trace[2].args, (nlohmann::json{true}));
    EXPECT_EQ(trace[3].args, (nlohmann::json{0, 0, 0, 0, 0}));
    EXPECT_EQ(trace[4].args, (nlohmann::json{10, "LITERAL_STRING", text}));
    EXPECT_EQ(trace[5].args, (nlohmann::json{text, 0.25, 0.5}));
    ASSERT_EQ(game->draw.texts.size(), 1u);
    EXPECT_TRUE(game->draw.texts[0].style.centred);
    EXPECT_TRUE(game->errors.empty());
}

// A text that lost a piece is not drawn as it stands: the game gets a plain
// notice instead of markup with a hole in it.
TEST(DrawPrimitives, OverflowedTextIsDrawnAsANotice) {
    test::DirectGame game;
    MarkupText& markup = StartMarkupText();
    AppendFontTag(markup, "$body", 1.1f);
    AppendText(markup, std::string(kMarkupCapacity, 'x'));
    AppendText(markup, kFontClose);
    ASSERT_TRUE(markup.overflowed);
    DrawMarkupText(markup, 0.25f, 0.5f);
    const auto calls = test::Calls(game.game(), "MakeGameString");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->args, (nlohmann::json{10, "LITERAL_STRING", kTextTooLong}));
    EXPECT_TRUE(game->errors.empty());

    // The next text starts whole again.
    EXPECT_FALSE(StartMarkupText().overflowed);
    EXPECT_EQ(MarkupView(markup_text), "");
}

TEST(DrawPrimitives, SpriteCarriesNoRotationAndTheFinalOne) {
    test::DirectGame game;
    DrawSpriteRgb("menu_textures", "divider_line", 0.1441875f, 0.132f, 0.22f, 0.004f,
                  RgbColour{255, 128, 7}, 155);
    const auto calls = test::Calls(game.game(), "DrawSprite");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->args, (nlohmann::json{"menu_textures", "divider_line", 0.1441875, 0.132,
                                              0.22, 0.004, 0.0, 255, 128, 7, 155, 1}));
}

}  // namespace
