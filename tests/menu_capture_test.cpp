// Menu pages as a person sees them: captured, drawn as SVG, rendered by
// Chromium, and measured where the panel, the highlight and the message stand.
// The pictures stay in the test's output folder for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "capture/frame_svg.h"
#include "menu/menu.h"
#include "menu_drawing_support.h"
#include "picture_support.h"
#include "test_support.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Pixels of a screen-unit rectangle given by its centre and size.
test::RegionStats MeasureUnits(const test::Picture& picture, double x, double y, double w,
                               double h) {
    return test::Measure(
        picture, static_cast<int>((x - w / 2) * kWidth), static_cast<int>((y - h / 2) * kHeight),
        static_cast<int>((x + w / 2) * kWidth), static_cast<int>((y + h / 2) * kHeight));
}

test::Picture Capture(sim::Game& game, menudraw::MenuPage& page, const std::string& dir,
                      const std::string& name) {
    page.Draw();
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
    const std::string svg = dir + "/" + name + ".svg";
    std::ofstream(svg) << sim::FrameSvg(game.CaptureFrame(), game.frame(), kWidth);
    return test::RenderSvgToPicture(svg, kWidth, kHeight);
}

// The panel of rows rows stands out from the sky, the selected row carries
// the red highlight, and there is white text in the rows.
void ExpectMenu(const test::Picture& picture, int rows, int selected_slot) {
    ASSERT_FALSE(picture.rgba.empty());
    const double row_top = 0.1285;
    const test::RegionStats panel =
        MeasureUnits(picture, 0.145, row_top + rows * 0.02, 0.26, rows * 0.04);
    const test::RegionStats sky = test::Measure(picture, 1000, 120, 1400, 500);
    EXPECT_EQ(sky.distinct, 1);
    EXPECT_LT(panel.mean_luma, sky.mean_luma - 50) << "no dark panel";
    EXPECT_GT(panel.bright, 300 * rows) << "no white row texts";
    const double selected_y = 0.1485 + 0.04 * selected_slot;
    EXPECT_GT(MeasureUnits(picture, 0.144, selected_y, 0.23, 0.06).red, 500)
        << "no highlight on slot " << selected_slot;
    const double other_y = 0.1485 + 0.04 * (selected_slot == 0 ? 1 : 0);
    EXPECT_EQ(MeasureUnits(picture, 0.144, other_y, 0.2, 0.02).red, 0)
        << "a highlight on a row not selected";
}

TEST(MenuCapture, PagesLookLikeAMenu) {
    test::DirectGame game;
    const std::string dir = test::TestOutDir();

    // The main page: two switches that act at once, so their arrows show.
    menudraw::MenuPage page(game.game());
    page.Actions(4);
    menu.label[0] = "Adjust Speed";
    menu.label[1] = "Player Move With Camera";
    menu.kind[1] = kToggle;
    menu.int_max[1] = 1;
    menu.notify_on_change[1] = true;
    menu.label[2] = "Show Coordinates";
    menu.kind[2] = kToggle;
    menu.notify_on_change[2] = true;
    menu.label[3] = "About";
    menu.current_option = 1;
    ExpectMenu(Capture(game.game(), page, dir, "four_options"), 4, 1);

    // A long page, scrolled by five, with a message beside the highlight.
    game.NextFrame();
    page.Actions(20);
    page.ScrollDown(5);
    menu.current_option = 11;
    page.SetMessage(11, "Settings Saved to ini.");
    const test::Picture scrolled = Capture(game.game(), page, dir, "scrolled_with_message");
    ExpectMenu(scrolled, 13, 6);
    // The message box right of the panel, translucent black with white text:
    // 22 characters make it 0.144 wide.
    const test::RegionStats message =
        MeasureUnits(scrolled, 0.0316875 + 0.072 + 0.245, 0.3885, 0.14, 0.036);
    const test::RegionStats sky = MeasureUnits(scrolled, 0.6, 0.3885, 0.1, 0.036);
    EXPECT_LT(message.mean_luma, sky.mean_luma - 40) << "no message box";
    EXPECT_GT(message.bright, 100) << "no message text";

    // One option of every value kind, the Float selected with its arrows.
    game.NextFrame();
    page.Actions(12);
    menu.title = "VALUE KINDS";
    const struct {
        const char* label;
        OptionKind kind;
        int32_t int_value;
        float float_value;
        int32_t int_max;
        const char* text;
    } options[] = {
        {"Int", kInt, 5, 0.0f, 10, nullptr},
        {"IntAlt", kIntAlt, 3, 0.0f, 10, nullptr},
        {"Float", kFloat, 2, 2.5f, 0, nullptr},
        {"FloatEditable", kFloatEditable, 1, 1.0f, 0, nullptr},
        {"Toggle on", kToggle, 0, 0.0f, 1, nullptr},
        {"Toggle off", kToggle, 0, 0.0f, 0, nullptr},
        {"Info", kInfo, 0, 0.0f, 0, "v0.9.8"},
        {"TextEditable", kTextEditable, 0, 0.0f, 0, "typed"},
        {"IntEditable", kIntEditable, 250, 0.0f, 500, nullptr},
        {"List", kList, 0, 0.0f, 2, "Fast"},
        {"ListAlt", kListAlt, 0, 0.0f, 2, "Slow"},
        {"Action", kAction, 0, 0.0f, 0, nullptr},
    };
    for (int32_t i = 0; i < 12; ++i) {
        menu.label[i] = options[i].label;
        menu.kind[i] = options[i].kind;
        menu.int_value[i] = options[i].int_value;
        menu.float_value[i] = options[i].float_value;
        menu.int_max[i] = options[i].int_max;
        menu.text[i] = options[i].text;
    }
    menu.current_option = 2;
    const test::Picture kinds = Capture(game.game(), page, dir, "value_kinds");
    ExpectMenu(kinds, 12, 2);
    // The values end at a quarter of the width, inside the row's right end.
    EXPECT_GT(test::Measure(kinds, 400, 140, 481, 600).bright, 500) << "no values";
    EXPECT_EQ(test::Measure(kinds, 482, 140, 520, 600).bright, 0) << "values past their margin";
}

}  // namespace
