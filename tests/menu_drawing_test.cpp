// The menu's picture: frame sprites, rows, values, message and counter, as
// the game receives them for pages of different lengths and scroll positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "menu/menu.h"
#include "menu_drawing_support.h"
#include "render/render.h"
#include "test_support.h"

namespace {

using menudraw::Label;
using menudraw::MenuPage;

// The centre lies midway between the left highlight at 0.0346875 and the right one at 0.2536875.
constexpr float kCx = 0.1441875f;  // the column centre
// menu_x 0.0346875 plus menu_margin 0.003.
constexpr float kLabelX = 0.0376875f;
// Positions are floats compared against decimal literals, so they are checked within this
// tolerance rather than exactly.
constexpr double kTol = 1e-6;

// Every value starts with a textformat 75% of 1920 from the right (1440) and a body font at 1.1%
// (21).
const std::string kValueHead =
    "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body' SIZE='21' "
    "letterSpacing='0.0' kerning='1'>";
// The arrows are 0.6% of 1920, which truncates to 11 pixels.
const std::string kArrowLeft =
    "<img src='img://generic_textures/selection_arrow_left' width= '11' height='11' hspace='0' "
    "vspace='5' />";
const std::string kArrowRight =
    "<img src='img://generic_textures/selection_arrow_right' width= '11' height='11' "
    "hspace='0' vspace='5' />";

// Labels have no margin and no alignment.
std::string LabelMarkup(const std::string& label) {
    return "~s~<textformat><p>~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>" +
           label + "</FONT></p></textformat>";
}

// The hair-space entity after </FONT> is written with or without arrows. Only the two <img> tags
// depend on arrows.
std::string ValueMarkup(const std::string& value, bool arrows) {
    return kValueHead + (arrows ? kArrowLeft : "") + value + "</FONT>&#x0200A;" +
           (arrows ? kArrowRight : "") + "</p></textformat>";
}

// The counter uses $body2 at 0.95%, which is 18 at 1920, with 1-based positions.
std::string CounterMarkup(int32_t current, int32_t count) {
    return "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT FACE='$body2' SIZE='18' "
           "letterSpacing='0.0' kerning='1'>" +
           std::to_string(current) + " of " + std::to_string(count) + "</FONT></p></textformat>";
}

// An ASSERT failure here only returns from this helper. The caller's later checks still run.
void ExpectSprite(const sim::SpriteDraw* sprite, float x, float y, float width, float height) {
    ASSERT_NE(sprite, nullptr);
    EXPECT_NEAR(sprite->x, x, kTol) << sprite->texture;
    EXPECT_NEAR(sprite->y, y, kTol) << sprite->texture;
    EXPECT_NEAR(sprite->width, width, kTol) << sprite->texture;
    EXPECT_NEAR(sprite->height, height, kTol) << sprite->texture;
}

void ExpectColour(const sim::Colour& colour, int32_t r, int32_t g, int32_t b, int32_t a) {
    EXPECT_EQ(colour.red, r);
    EXPECT_EQ(colour.green, g);
    EXPECT_EQ(colour.blue, b);
    EXPECT_EQ(colour.alpha, a);
}

// Each test gets a fresh game and a page bound to it.
class MenuDrawing : public ::testing::Test {
  protected:
    test::DirectGame game;
    MenuPage page{game.game()};
};

// frame_offset_y is compared bit for bit through memcpy, so only that exact float pattern passes.
TEST(MenuStyleTest, InitSetsTheMenuLook) {
    InitMenuStyle();
    uint32_t bits = 0;
    std::memcpy(&bits, &menu_style.frame_offset_y, sizeof bits);
    EXPECT_EQ(bits, 0x3D8F5C2Au);
    EXPECT_EQ(menu_style.menu_x, 0.0346875f);
    EXPECT_EQ(menu_style.menu_margin, 0.003f);
    EXPECT_EQ(menu_style.menu_y, 0.09f);
    EXPECT_STREQ(menu_style.title_font, "$title1");
    EXPECT_STREQ(menu_style.body_font, "$body");
    EXPECT_STREQ(menu_style.on_text, "On");
    EXPECT_STREQ(menu_style.off_text, "Off");
    const struct {
        RgbColour colour;
        int32_t r, g, b;
    } colours[] = {
        {menu_style.panel_colour, 0, 0, 0},
        {menu_style.header_colour, 255, 255, 255},
        {menu_style.divider_colour, 255, 255, 255},
        {menu_style.highlight_colour, 185, 0, 0},
        {menu_style.title_text_colour, 255, 255, 255},
        {menu_style.option_text_colour, 255, 255, 255},
        {menu_style.selected_text_colour, 255, 255, 255},
        {menu_style.counter_text_colour, 130, 130, 130},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(c.colour.red, c.r);
        EXPECT_EQ(c.colour.green, c.g);
        EXPECT_EQ(c.colour.blue, c.b);
    }
}

TEST_F(MenuDrawing, EmptyPageHasPanelHeaderDividersAndTitleOnly) {
    page.Actions(0);
    page.Draw();
    const sim::DrawList& draw = game->draw;
    // Four sprites (panel, header and two dividers), then one text (the title).
    EXPECT_EQ(draw.order, "sssst");
    ASSERT_EQ(page.Sprites("inkroller_1a").size(), 1u);
    const sim::SpriteDraw* panel = page.Sprites("inkroller_1a")[0];
    // With no rows the panel is 0.14 high, centred at 0.097.
    ExpectSprite(panel, kCx + 0.001f, 0.097f, 0.27f, 0.14f);
    ExpectColour(panel->colour, 0, 0, 0, 255);
    ASSERT_EQ(page.Sprites("menu_header_1a").size(), 1u);
    ExpectSprite(page.Sprites("menu_header_1a")[0], kCx, 0.087f, 0.22f, 0.06f);
    ExpectColour(page.Sprites("menu_header_1a")[0]->colour, 255, 255, 255, 255);
    const auto dividers = page.Sprites("divider_line");
    ASSERT_EQ(dividers.size(), 2u);
    ExpectSprite(dividers[0], kCx, 0.132f, 0.22f, 0.004f);
    ExpectSprite(dividers[1], kCx, 0.125f, 0.22f, 0.004f);
    EXPECT_TRUE(page.Sprites("selection_box_bg_1d").empty());

    ASSERT_EQ(draw.texts.size(), 1u);
    const sim::TextDraw& title = draw.texts[0];
    EXPECT_EQ(title.markup,
              "~s~<FONT FACE='$title1' SIZE='27' letterSpacing='0.0' kerning='1'>SETTINGS</FONT>");
    EXPECT_TRUE(title.style.centred);
    EXPECT_NEAR(title.x, kCx, kTol);
    EXPECT_NEAR(title.y, 0.07f, kTol);
    ExpectColour(title.style.colour, 255, 255, 255, 255);
}

TEST_F(MenuDrawing, FourOptionsFillFourRowsWithTheFirstHighlighted) {
    page.Actions(4);
    page.Draw();
    // Each row adds 0.04 to the panel: 0.14 + 4 × 0.04 = 0.3, and the centre moves half of that,
    // 0.097 + 0.08 = 0.177.
    ExpectSprite(page.Sprites("inkroller_1a")[0], kCx + 0.001f, 0.177f, 0.27f, 0.3f);
    const auto rows = page.Sprites("selection_box_bg_1d");
    ASSERT_EQ(rows.size(), 4u);
    // Rows are 0.04 apart from 0.1485. Each label sits 0.014 above its row centre.
    const float row_y[] = {0.1485f, 0.1885f, 0.2285f, 0.2685f};
    const float text_y[] = {0.1345f, 0.1745f, 0.2145f, 0.2545f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ExpectSprite(rows[i], kCx, row_y[i], 0.221f, 0.036f);
        ExpectColour(rows[i]->colour, 70, 70, 70, 100);
        const sim::TextDraw* label = page.TextWithMarkup(LabelMarkup(Label(i)));
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->x, kLabelX, kTol);
        EXPECT_NEAR(label->y, text_y[i], kTol);
        EXPECT_FALSE(label->style.centred);
    }
    const auto dividers = page.Sprites("divider_line");
    ASSERT_EQ(dividers.size(), 2u);
    ExpectSprite(dividers[1], kCx, 0.285f, 0.22f, 0.004f);
    EXPECT_TRUE(page.Sprites("scroller_arrow_bottom").empty());
    // Title and four labels: Actions show nothing on the right, and there is no counter.
    EXPECT_EQ(game->draw.texts.size(), 5u);

    // The highlight frames the first row.
    ExpectSprite(page.Sprite("crafting_highlight_l"), 0.0346875f, 0.1485f, 0.01f, 0.035f);
    // The right bracket is 0.219 right of the left one, so both frame the row's 0.221 width.
    ExpectSprite(page.Sprite("crafting_highlight_r"), 0.2536875f, 0.1485f, 0.01f, 0.035f);
    // The top bar is 0.009 above the row centre and the bottom bar 0.011 below it.
    ExpectSprite(page.Sprite("crafting_highlight_t"), kCx, 0.1395f, 0.22f, 0.03f);
    ExpectSprite(page.Sprite("crafting_highlight_b"), kCx, 0.1595f, 0.22f, 0.03f);
    ExpectColour(page.Sprite("crafting_highlight_b")->colour, 185, 0, 0, 255);
    EXPECT_EQ(page.Sprites("crafting_highlight_t").size(), 1u);
}

// With max_visible_index 12, thirteen options (indices 0 to 12) all fit. There is no scroller, and
// the texts are the title plus 13 labels.
TEST_F(MenuDrawing, ThirteenOptionsAllShowWithoutCounter) {
    page.Actions(13);
    menu.current_option = 12;
    page.Draw();
    EXPECT_EQ(page.Sprites("selection_box_bg_1d").size(), 13u);
    for (int i = 0; i < 13; ++i)
        EXPECT_NE(page.TextWithMarkup(LabelMarkup(Label(i))), nullptr) << i;
    // 0.14 + 13 × 0.04 = 0.66 high, centred at 0.097 + 0.26 = 0.357.
    ExpectSprite(page.Sprites("inkroller_1a")[0], kCx + 0.001f, 0.357f, 0.27f, 0.66f);
    EXPECT_EQ(page.Sprites("divider_line").size(), 2u);
    EXPECT_TRUE(page.Sprites("scroller_left_bottom").empty());
    EXPECT_EQ(game->draw.texts.size(), 14u);
}

// One option past the window brings the scroller and the counter, and removes the lower divider.
TEST_F(MenuDrawing, FourteenOptionsShowScrollerAndCounter) {
    page.Actions(14);
    page.Draw();
    // The scroller adds 0.015 to the 13-row panel, and the centre moves by half of that, 0.0075.
    ExpectSprite(page.Sprites("inkroller_1a")[0], kCx + 0.001f, 0.3645f, 0.27f, 0.675f);
    EXPECT_EQ(page.Sprites("selection_box_bg_1d").size(), 13u);
    EXPECT_EQ(page.TextWithMarkup(LabelMarkup(Label(13))), nullptr);
    EXPECT_EQ(page.Sprites("divider_line").size(), 1u) << "only the top divider";
    ExpectSprite(page.Sprite("scroller_left_bottom"), kCx - 0.06f, 0.654f, 0.1f, 0.02f);
    ExpectSprite(page.Sprite("scroller_arrow_bottom"), kCx, 0.654f, 0.02f, 0.02f);
    ExpectSprite(page.Sprite("scroller_right_bottom"), kCx + 0.06f, 0.654f, 0.1f, 0.02f);
    const sim::TextDraw* counter = page.TextWithMarkup(CounterMarkup(1, 14));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->x, 0.0f);
    EXPECT_NEAR(counter->y, 0.65f, kTol);
    ExpectColour(counter->style.colour, 130, 130, 130, 255);
    EXPECT_EQ(&game->draw.texts.back(), counter) << "the counter comes after the rows";
}

// Scrolled one step with the last option selected, the window ends at the final option. The lower
// divider returns at 0.645 and the scroller arrow goes.
TEST_F(MenuDrawing, LastOptionSelectedBringsTheDividerBackAndKeepsTheCounter) {
    page.Actions(14);
    page.ScrollDown(1);
    menu.current_option = 13;
    page.Draw();
    const auto dividers = page.Sprites("divider_line");
    ASSERT_EQ(dividers.size(), 2u);
    ExpectSprite(dividers[1], kCx, 0.645f, 0.22f, 0.004f);
    EXPECT_TRUE(page.Sprites("scroller_arrow_bottom").empty());
    EXPECT_NE(page.TextWithMarkup(CounterMarkup(14, 14)), nullptr);
}

// Selecting k + 6 after k steps puts the highlight on slot 6, the scroll_anchor_row. Rows and
// labels keep their slot positions, and the labels shift by k.
TEST_F(MenuDrawing, ScrolledWindowShowsTheNextOptionsInTheSameSlots) {
    for (int k : {1, 4, 7}) {
        SCOPED_TRACE("scrolled by " + std::to_string(k));
        page.Actions(20);
        page.ScrollDown(k);
        menu.current_option = k + 6;
        page.Draw();
        const auto rows = page.Sprites("selection_box_bg_1d");
        ASSERT_EQ(rows.size(), 13u);
        for (int slot = 0; slot < 13; ++slot) {
            EXPECT_NEAR(rows[slot]->y, 0.1485f + 0.04f * static_cast<float>(slot), kTol);
            const sim::TextDraw* label = page.TextWithMarkup(LabelMarkup(Label(k + slot)));
            ASSERT_NE(label, nullptr) << "option " << k + slot;
            EXPECT_NEAR(label->y, 0.1345f + 0.04f * static_cast<float>(slot), kTol);
        }
        EXPECT_EQ(page.TextWithMarkup(LabelMarkup(Label(k - 1))), nullptr);
        EXPECT_EQ(page.TextWithMarkup(LabelMarkup(Label(k + 13))), nullptr);
        // The highlight stays on the seventh row.
        EXPECT_NEAR(page.Sprite("crafting_highlight_l")->y, 0.1485f + 0.24f, kTol);
        // The counter is 1-based, so option k + 6 shows as k + 7.
        EXPECT_NE(page.TextWithMarkup(CounterMarkup(k + 7, 20)), nullptr);
    }
}

// The right-hand side of option 1 of a two-option page, by kind.
TEST_F(MenuDrawing, ValueOfEachKind) {
    // For Float and FloatEditable, int_value is the number of decimals: 2.5 with 2 gives "2.50",
    // and 0.625 with 0 gives "1". Arrows appear only when the option is selected and textures are
    // loaded, and for a Toggle only when it also notifies on change. A Toggle reads "On" only when
    // int_max is 1.
    struct Case {
        const char* name;
        OptionKind kind;
        int32_t int_value;
        float float_value;
        int32_t int_max;
        const char* text;
        bool notify;
        bool selected;
        bool textures_loaded;
        // What is drawn: nothing, a value (at x 0) or a right-hand text (at menu_x).
        enum { kNothing, kValue, kText } shows;
        const char* value;
        bool arrows;
    };
    const Case cases[] = {
        {"Int", kInt, 42, 0.0f, 0, nullptr, false, false, true, Case::kValue, "42", false},
        {"Int selected", kInt, -7, 0.0f, 0, nullptr, false, true, true, Case::kValue, "-7", true},
        {"IntAlt before textures", kIntAlt, 3, 0.0f, 0, nullptr, false, true, false, Case::kValue,
         "3", false},
        {"IntEditable", kIntEditable, 250, 0.0f, 0, nullptr, false, true, true, Case::kValue, "250",
         true},
        {"Float selected", kFloat, 2, 2.5f, 0, nullptr, false, true, true, Case::kValue, "2.50",
         true},
        {"Float before textures", kFloat, 2, 2.5f, 0, nullptr, false, true, false, Case::kValue,
         "2.50", false},
        {"Float not selected", kFloat, 1, 0.25f, 0, nullptr, false, false, true, Case::kValue,
         "0.2", false},
        {"FloatEditable no decimals", kFloatEditable, 0, 0.625f, 0, nullptr, false, false, true,
         Case::kValue, "1", false},
        {"Toggle on, no notify", kToggle, 0, 0.0f, 1, nullptr, false, true, true, Case::kValue,
         "On", false},
        {"Toggle off, notify", kToggle, 0, 0.0f, 0, nullptr, true, true, true, Case::kValue, "Off",
         true},
        {"Toggle 2", kToggle, 0, 0.0f, 2, nullptr, false, false, true, Case::kValue, "Off", false},
        {"Toggle -1", kToggle, 0, 0.0f, -1, nullptr, false, false, true, Case::kValue, "Off",
         false},
        {"List", kList, 0, 0.0f, 3, "Fast", false, true, true, Case::kValue, "Fast", true},
        {"ListAlt without text", kListAlt, 0, 0.0f, 3, nullptr, false, false, true, Case::kValue,
         "", false},
        {"Info", kInfo, 0, 0.0f, 0, "v0.9.8", false, false, true, Case::kText, "v0.9.8", false},
        {"TextEditable selected", kTextEditable, 0, 0.0f, 0, "abc", true, true, true, Case::kText,
         "abc", false},
        {"TextEditable empty", kTextEditable, 0, 0.0f, 0, nullptr, false, false, true, Case::kText,
         "", false},
        {"Action", kAction, 5, 1.0f, 1, "x", true, true, true, Case::kNothing, "", false},
        {"unused kind 2", static_cast<OptionKind>(2), 5, 1.0f, 1, "x", true, true, true,
         Case::kNothing, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.Actions(2);
        menu.kind[1] = c.kind;
        menu.int_value[1] = c.int_value;
        menu.float_value[1] = c.float_value;
        menu.int_max[1] = c.int_max;
        menu.text[1] = c.text;
        menu.notify_on_change[1] = c.notify;
        menu.current_option = c.selected ? 1 : 0;
        menu.textures_loaded = c.textures_loaded;
        page.Draw();

        // Option 1's texts, other than its label.
        std::vector<const sim::TextDraw*> right;
        for (const sim::TextDraw& text : game->draw.texts) {
            // Option 1's texts share its text y, 0.1745, which is 0.014 above its row at 0.1885.
            if (std::abs(text.y - 0.1745f) < 1e-6f && text.markup != LabelMarkup(Label(1))) {
                right.push_back(&text);
            }
        }
        ASSERT_NE(page.TextWithMarkup(LabelMarkup(Label(1))), nullptr);
        if (c.shows == Case::kNothing) {
            EXPECT_TRUE(right.empty());
            continue;
        }
        ASSERT_EQ(right.size(), 1u);
        if (c.shows == Case::kValue) {
            EXPECT_EQ(right[0]->markup, ValueMarkup(c.value, c.arrows));
            EXPECT_EQ(right[0]->x, 0.0f);
        } else {
            // Info and TextEditable text is drawn at menu_x with the value head but no arrows and
            // no hair space. A null text gives an empty value.
            EXPECT_EQ(right[0]->markup, kValueHead + c.value + "</FONT></p></textformat>");
            EXPECT_EQ(right[0]->x, 0.0346875f);
        }
        EXPECT_FALSE(right[0]->style.centred);
    }
}

// The box width grows 0.006 per character on a 0.012 base: 23 characters give 0.15 and 4 give
// 0.036. Its left edge is at 0.0316875 + 0.245, and the text starts at 0.0316875 + 0.25.
TEST_F(MenuDrawing, MessageBoxBesideItsOptionSizedByTheGamesCount) {
    const struct {
        const char* message;
        float width;
    } cases[] = {
        {"Speed Levels Reset. OK.", 0.15f},  // 23 characters
        {"Caf\xC3\xA9", 0.036f},             // 4 as the game counts them, 5 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        page.Actions(4);
        page.SetMessage(1, c.message);
        page.Draw();
        const sim::SpriteDraw* box = page.SpriteWithAlpha("selection_box_bg_1d", 155);
        ASSERT_NE(box, nullptr);
        // The x is the left edge plus half the width, because sprites are placed by their centre.
        ExpectSprite(box, 0.0316875f + c.width / 2 + 0.245f, 0.1885f, c.width, 0.04f);
        ExpectColour(box->colour, 0, 0, 0, 155);
        const sim::TextDraw* text = page.TextWithMarkup(
            std::string("~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>") +
            c.message + "</FONT>");
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->x, 0.2816875f, kTol);
        EXPECT_NEAR(text->y, 0.1745f, kTol);
        ExpectColour(text->style.colour, 255, 255, 255, 255);
    }
}

// After seven steps the window starts at option 7, so option 2's message is not drawn.
TEST_F(MenuDrawing, MessageIsDrawnOnlyWhileSetAndItsOptionShows) {
    page.Actions(20);
    page.ScrollDown(7);
    menu.current_option = 13;
    page.SetMessage(2, "Camera Reset.");  // option 2 is above the window
    page.Draw();
    EXPECT_EQ(page.SpriteWithAlpha("selection_box_bg_1d", 155), nullptr);
    EXPECT_EQ(game->draw.texts.size(), 15u) << "title, 13 labels and the counter";

    page.Actions(4);
    page.SetMessage(1, "Camera Reset.");
    // With message_time cleared to 0 the message counts as unset, even though its option is on
    // screen.
    menu.message_time = 0;
    page.Draw();
    EXPECT_EQ(page.SpriteWithAlpha("selection_box_bg_1d", 155), nullptr);
    EXPECT_EQ(game->draw.texts.size(), 5u);
}

// The global client_width is zeroed before drawing, yet every size comes out at 1366 (19, 1024 and
// 15), so Draw reads the width from the game itself.
TEST(MenuDrawingWidth, MarkupIsSizedFromTheWidthReadThisPass) {
    test::DirectGame narrow(test::ScenarioFrom(R"({"client_width": 1366})"));
    MenuPage narrow_page(narrow.game());
    client_width = 0;
    narrow_page.Actions(1);
    menu.kind[0] = kInt;
    narrow_page.Draw();
    ASSERT_GE(narrow->draw.texts.size(), 3u);
    EXPECT_EQ(narrow->draw.texts[0].markup,
              "~s~<FONT FACE='$title1' SIZE='19' letterSpacing='0.0' kerning='1'>SETTINGS</FONT>");
    // texts[2] is option 0's value: it follows the title and the label.
    EXPECT_EQ(narrow->draw.texts[2].markup.rfind(
                  "~s~<textformat RIGHTMARGIN='1024'><p align='right'>~s~<FONT FACE='$body' "
                  "SIZE='15'",
                  0),
              0u);
}

}  // namespace
