// A captured frame drawn as SVG: sprites, texts, the prompt bar and the
// notifications, and the overlay as Chromium shows it.
#include "capture/frame_svg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "camera/camera.h"
#include "picture_support.h"
#include "test_support.h"

namespace {

using sim::CapturedFrame;
using sim::Colour;
using sim::SpriteDraw;
using sim::TextDraw;
using sim::TextStyle;

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void Add(CapturedFrame& frame, SpriteDraw sprite) {
    frame.draw.sprites.push_back(std::move(sprite));
    frame.draw.order += 's';
}

void Add(CapturedFrame& frame, TextDraw text) {
    frame.draw.texts.push_back(std::move(text));
    frame.draw.order += 't';
}

TextStyle Style(int32_t r, int32_t g, int32_t b, bool centred = false) {
    TextStyle style;
    style.scale_y = 0.33f;
    style.colour = Colour{r, g, b, 255};
    style.centred = centred;
    return style;
}

TEST(FrameSvg, SpritesArePlacedByTheirCentresAndNameTheirTexture) {
    CapturedFrame frame;
    Add(frame, SpriteDraw{"generic_textures", "inkroller_1a", 0.5f, 0.5f, 0.1f, 0.2f, 0.0f,
                          Colour{0, 0, 0, 128}});
    Add(frame, SpriteDraw{"generic_textures", "selection_box_bg_1d", 0.25f, 0.1f, 0.2f, 0.05f, 0.0f,
                          Colour{70, 70, 70, 100}});
    Add(frame, SpriteDraw{"menu_textures", "crafting_highlight_t", 0.5f, 0.25f, 0.25f, 0.04f, 0.0f,
                          Colour{185, 0, 0, 255}});
    Add(frame, SpriteDraw{"menu_textures", "crafting_highlight_l", 0.25f, 0.25f, 0.01f, 0.04f, 0.0f,
                          Colour{185, 0, 0, 255}});
    Add(frame, SpriteDraw{"menu_textures", "scroller_arrow_bottom", 0.5f, 0.5f, 0.02f, 0.02f, 0.0f,
                          Colour{255, 255, 255, 255}});
    Add(frame,
        SpriteDraw{"some_dict", "<odd>", 0.1f, 0.1f, 0.1f, 0.1f, 0.0f, Colour{10, 20, 30, 255}});
    const std::string svg = sim::FrameSvg(frame, 12, 1920);

    EXPECT_EQ(
        svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\"", 0),
        0u);
    EXPECT_NE(svg.find("<title>frame 12</title>"), std::string::npos);
    // 0.1 × 0.2 of 1920 × 1080 around (960, 540).
    EXPECT_NE(svg.find("<title>generic_textures/inkroller_1a</title><rect x=\"864\" y=\"432\" "
                       "width=\"192\" height=\"216\" fill=\"rgb(0,0,0)\" fill-opacity=\"0.5\"/>"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("<rect x=\"288\" y=\"81\" width=\"384\" height=\"54\" "
                       "fill=\"rgb(70,70,70)\" fill-opacity=\"0.39\"/>"),
              std::string::npos);
    // The highlight's pieces are lines in their tint: the top piece along its
    // top edge, the side pieces through their middles.
    EXPECT_NE(svg.find("<title>menu_textures/crafting_highlight_t</title><line x1=\"720\" "
                       "y1=\"248.4\" x2=\"1200\" y2=\"248.4\" stroke=\"rgb(185,0,0)\""),
              std::string::npos);
    EXPECT_NE(svg.find("<title>menu_textures/crafting_highlight_l</title><line x1=\"480\" "
                       "y1=\"248.4\" x2=\"480\" y2=\"291.6\""),
              std::string::npos);
    // The scroller's arrow points down.
    EXPECT_NE(svg.find("<polygon points=\"940.8,529.2 979.2,529.2 960,550.8\" "
                       "fill=\"rgb(255,255,255)\""),
              std::string::npos);
    // A texture without a look is a box with a dashed outline; names are escaped.
    EXPECT_NE(svg.find("<title>some_dict/&lt;odd&gt;</title><rect x=\"96\" y=\"54\" width=\"192\" "
                       "height=\"108\" fill=\"rgb(10,20,30)\" fill-opacity=\"1\" "
                       "stroke=\"rgb(255,0,255)\" stroke-dasharray"),
              std::string::npos);
    EXPECT_EQ(Count(svg, "<g class=\"sprite\">"), 6u);
}

TEST(FrameSvg, TextsFollowTheirMarkupAndStyle) {
    CapturedFrame frame;
    // A centred title, a label, a right-aligned value with arrows, and a
    // message with a plain ampersand.
    Add(frame, TextDraw{Style(255, 255, 255, true), 0.1441875f, 0.07f,
                        "~s~<FONT FACE='$title1' SIZE='27' letterSpacing='0.0' "
                        "kerning='1'>SETTINGS</FONT>"});
    Add(frame, TextDraw{Style(255, 255, 255), 0.0376875f, 0.1345f,
                        "~s~<textformat><p>~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' "
                        "kerning='1'>Adjust Speed</FONT></p></textformat>"});
    Add(frame, TextDraw{Style(130, 130, 130), 0.0f, 0.2f,
                        "~s~<textformat RIGHTMARGIN='1440'><p align='right'>~s~<FONT "
                        "FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'><img "
                        "src='img://generic_textures/selection_arrow_left' width= '11' "
                        "height='11' hspace='0' vspace='5' />2.50</FONT>&#x0200A;<img "
                        "src='img://generic_textures/selection_arrow_right' width= '11' "
                        "height='11' hspace='0' vspace='5' /></p></textformat>"});
    Add(frame, TextDraw{Style(255, 255, 255), 0.5f, 0.5f,
                        "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>AT&T "
                        "~n~second</FONT>"});
    const std::string svg = sim::FrameSvg(frame, 0, 1920);

    // The top of the text at y; its baseline 0.8 of the size below.
    EXPECT_NE(svg.find("<text x=\"276.84\" y=\"97.2\" text-anchor=\"middle\" "
                       "fill=\"rgb(255,255,255)\""),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("font-weight=\"bold\" font-size=\"27\">SETTINGS</tspan>"),
              std::string::npos);
    EXPECT_NE(svg.find("<text x=\"72.36\" y=\"162.06\" text-anchor=\"start\""), std::string::npos);
    EXPECT_NE(svg.find("font-size=\"21\">Adjust Speed</tspan>"), std::string::npos);
    // Right-aligned against the margin: its right end at 1920 − 1440.
    EXPECT_NE(svg.find("<text x=\"480\" y=\"232.8\" text-anchor=\"end\" fill=\"rgb(130,130,130)\""),
              std::string::npos);
    EXPECT_NE(svg.find("data-img=\"generic_textures/selection_arrow_left\">\xE2\x97\x80</tspan>"
                       "<tspan font-family"),
              std::string::npos);
    // The hair space stands after the FONT is closed.
    EXPECT_NE(svg.find(">2.50</tspan><tspan font-family"), std::string::npos);
    EXPECT_NE(svg.find(">\xE2\x80\x8A</tspan>"), std::string::npos);
    EXPECT_NE(svg.find("data-img=\"generic_textures/selection_arrow_right\">\xE2\x96\xB6</tspan>"),
              std::string::npos);
    // A line break starts a new line, 1.2 sizes lower.
    EXPECT_NE(svg.find(">AT&amp;T </tspan>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"960\" y=\"582\" text-anchor=\"start\""), std::string::npos);
    EXPECT_NE(svg.find(">second</tspan>"), std::string::npos);
    // Each text keeps its markup in a tooltip.
    EXPECT_NE(svg.find("<title>~s~&lt;FONT FACE=&#39;$title1&#39;"), std::string::npos);
}

TEST(FrameSvg, MalformedMarkupIsShownAsItCame) {
    CapturedFrame frame;
    Add(frame, TextDraw{Style(255, 255, 255), 0.1f, 0.1f, "<FONT FACE='a'>x"});
    const std::string svg = sim::FrameSvg(frame, 0, 1280);
    EXPECT_NE(svg.find("MALFORMED: &lt;FONT FACE=&#39;a&#39;&gt;x"), std::string::npos) << svg;
    EXPECT_NE(svg.find("height=\"720\""), std::string::npos);
}

TEST(FrameSvg, CaptureKeepsTheVisiblePromptsAndTheNotificationsOnScreen) {
    sim::Game game(test::ScenarioFrom(R"({"frame_ms": 33})"), ".");
    sim::World& world = game.world();
    world.prompts[1] = sim::Prompt{1, {0x7C0162C0u}, "Hud", true, {}};
    world.prompts[2] = sim::Prompt{2, {0x308588E6u}, "Hidden one", false, {}};
    world.prompts[3] = sim::Prompt{3, {0x6DB8C62Fu, 0xE885EF16u}, "Camera", true, {}};
    world.prompts[4] = sim::Prompt{4, {0x6DB8C62Fu, 1u}, "Reset Default", true, {}};
    // On screen for 3000 ms: at frame 100, those of frame 10 (2970 ms ago) and later.
    world.notifications = {
        {9, "too old"}, {10, "Quorvel v0.9.8 ~n~by AT&T"}, {100, "Camera Reset."}};
    game.capture_frames = {100};
    game.BeginFrame(99);
    game.EndFrame();
    game.BeginFrame(100);
    game.EndFrame();
    ASSERT_EQ(game.captured.size(), 1u);
    const CapturedFrame& frame = game.captured.at(100);
    ASSERT_EQ(frame.prompts.size(), 3u);
    EXPECT_EQ(frame.prompts[0].label, "Hud");
    EXPECT_EQ(frame.prompts[1].label, "Camera");
    ASSERT_EQ(frame.notifications.size(), 2u);
    EXPECT_EQ(frame.notifications[0].text, "Quorvel v0.9.8 ~n~by AT&T");
    EXPECT_EQ(frame.notifications[1].text, "Camera Reset.");

    const std::string svg = sim::FrameSvg(frame, 100, 1920);
    // Controls by their roles; one without a role keeps its hash.
    EXPECT_NE(svg.find(">[HUD] Hud</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">[Modifier + Slower] Camera</text>"), std::string::npos);
    EXPECT_NE(svg.find(">[Modifier + 0x00000001] Reset Default</text>"), std::string::npos);
    EXPECT_EQ(svg.find("0x7C0162C0"), std::string::npos);
    EXPECT_EQ(svg.find("Hidden one"), std::string::npos);
    EXPECT_NE(svg.find(">Camera Reset.  (frame 100)</text>"), std::string::npos);
    // Text codes as the game reads them: ~n~ breaks the line.
    EXPECT_NE(svg.find(">Quorvel v0.9.8 </text><text"), std::string::npos);
    EXPECT_NE(svg.find(">by AT&amp;T  (frame 10)</text>"), std::string::npos);
    EXPECT_EQ(svg.find("too old"), std::string::npos);
    EXPECT_EQ(Count(svg, "<g class=\"prompt\">"), 3u);
    EXPECT_EQ(Count(svg, "<g class=\"notification\">"), 2u);
}

TEST(FrameSvg, PictureSizeFollowsTheScenario) {
    EXPECT_EQ(sim::PictureWidth(test::ScenarioFrom(R"({"client_width": 1366})")), 1366);
    EXPECT_EQ(sim::PictureWidth(test::ScenarioFrom(R"({"client_width": null})")), 1920);
    EXPECT_EQ(sim::PictureHeight(1366), 768);
    EXPECT_EQ(sim::FrameFileName(7), "frames/0007.svg");
    EXPECT_EQ(sim::FrameFileName(12345), "frames/12345.svg");
}

// The overlay as a person would see it: Chromium renders the captured frame,
// and the panel stands out from the scene where it should.
TEST(FrameSvg, OverlayFrameRendersInChromium) {
    test::DirectGame game;
    game->world().cameras[3] = sim::Camera{3,
                                           "DEFAULT_SCRIPTED_CAMERA",
                                           {1234.56789f, -412.25f, 101.5f},
                                           {-12.5f, 0.0f, 90.0f},
                                           50.0f,
                                           true};
    duzezav_state.camera = 3;
    game->world().prompts[1] = sim::Prompt{1, {0x7C0162C0u}, "Hud", true, {}};
    game->world().notifications.push_back({0, "Hud: On"});
    DrawCoordinatesOverlay(0.7446875f, 0.033f, 4.0f);
    const std::string svg_path = test::TestOutDir() + "/overlay.svg";
    std::ofstream(svg_path) << sim::FrameSvg(game->CaptureFrame(), 0, 1920);

    const test::Picture picture = test::RenderSvgToPicture(svg_path, 1920, 1080);
    ASSERT_FALSE(picture.rgba.empty());
    // The panel: 0.27 × 0.29776 around (0.8525, 0.18888), inset a little.
    const test::RegionStats panel = test::Measure(picture, 1385, 50, 1890, 358);
    // Plain sky on the same lines, left of the panel.
    const test::RegionStats sky = test::Measure(picture, 300, 50, 1000, 358);
    EXPECT_EQ(sky.distinct, 1) << "the scene beside the panel should be untouched";
    EXPECT_LT(panel.mean_luma, sky.mean_luma - 60) << "the translucent black panel is missing";
    // Two white dividers of 422 × 4 pixels, and the white rows of text.
    EXPECT_GT(panel.bright, 3000) << "dividers and row texts are missing";
    // The red title on the title bar.
    EXPECT_GT(test::Measure(picture, 1400, 31, 1700, 69).red, 50) << "the title is missing";
    EXPECT_GT(panel.distinct, 20) << "no text was rendered";
}

}  // namespace
