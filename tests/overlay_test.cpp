// The coordinates overlay: its sprites, texts and values as the game gets
// them, and when the frame update draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "render/markup.h"
#include "runtime/script_main.h"
#include "test_support.h"

namespace {

// The position and margin every overlay test passes; the x and y values expected below hold only
// for these.
constexpr float kX = 0.7446875f;
constexpr float kY = 0.033f;
constexpr float kMargin = 4.0f;
// The handle PlaceCamera writes into the world and into duzezav_state, so the overlay reads this
// camera.
constexpr int32_t kCamera = 7;

// SIZE here and RIGHTMARGIN in the value head depend on the client width, as the 1366-pixel test
// shows. These heads hold for the default scenario's width.
const char kLabelHead[] =
    "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>~s~<textformat><p>";
const char kValueHead[] =
    "~s~<FONT FACE='$body' SIZE='21' letterSpacing='0.0' kerning='1'>~s~<textformat "
    "RIGHTMARGIN='76'><p align='right'>";
const char kTail[] = "</FONT></p></textformat>";

// A game at the given width with the script's camera in it.
void PlaceCamera(sim::Game& game, sim::Vec3 position, sim::Vec3 rotation, float fov) {
    // Puts the camera straight into the simulated world and points the script's state at it. The
    // overlay then reads it without any camera-creation call appearing in the trace.
    game.world().cameras[kCamera] =
        sim::Camera{kCamera, "DEFAULT_SCRIPTED_CAMERA", position, rotation, fov, true};
    duzezav_state.camera = kCamera;
}

// The four channels are compared separately, so a failure names the channel that differs.
void ExpectColour(const sim::Colour& colour, int32_t r, int32_t g, int32_t b, int32_t a) {
    EXPECT_EQ(colour.red, r);
    EXPECT_EQ(colour.green, g);
    EXPECT_EQ(colour.blue, b);
    EXPECT_EQ(colour.alpha, a);
}

TEST(CoordinatesOverlay, PanelSpritesAndTextsAtTheFrameUpdatesPlace) {
    test::DirectGame game;
    // Chosen to show four-decimal rounding: 1234.56789 must show as 1234.5679, 359.99994 as
    // 359.9999, and -0.00001 keeps its sign as -0.0000.
    PlaceCamera(game.game(), {1234.56789f, -412.25f, 0.0f}, {-0.00001f, 0.0f, 359.99994f}, 50.0f);
    DrawCoordinatesOverlay(kX, kY, kMargin);
    const sim::DrawList& draw = game->draw;

    // Four sprites first, then the title and a label and a value per row.
    EXPECT_EQ(draw.order, "ssss" + std::string(15, 't'));
    // colour is used for red, green and blue alike; alpha is separate.
    struct SpriteCase {
        const char* dict;
        const char* texture;
        float y, width, height;
        int32_t colour, alpha;
    };
    // All four sprites share the x and the zero rotation checked in the loop, so only texture, y,
    // size and shade differ.
    const SpriteCase sprites[] = {
        {"generic_textures", "inkroller_1a", 0.18888f, 0.27f, 0.29776f, 0, 180},
        {"generic_textures", "inkroller_1a", 0.04636f, 0.27f, 0.03472f, 0, 255},
        {"menu_textures", "divider_line", 0.06836f, 0.22f, 0.004f, 255, 255},
        {"menu_textures", "divider_line", 0.31848f, 0.22f, 0.004f, 255, 255},
    };
    ASSERT_EQ(draw.sprites.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const SpriteCase& want = sprites[k];
        const sim::SpriteDraw& got = draw.sprites[k];
        SCOPED_TRACE("sprite " + std::to_string(k));
        EXPECT_EQ(got.dict, want.dict);
        EXPECT_EQ(got.texture, want.texture);
        // NEAR rather than exact, since x and y are computed from kX, kY and kMargin in float.
        EXPECT_NEAR(got.x, 0.8525f, 1e-6);
        EXPECT_NEAR(got.y, want.y, 1e-6);
        EXPECT_FLOAT_EQ(got.width, want.width);
        EXPECT_FLOAT_EQ(got.height, want.height);
        EXPECT_EQ(got.rotation, 0.0f);
        ExpectColour(got.colour, want.colour, want.colour, want.colour, want.alpha);
    }

    // One title plus a label and a value for each of seven rows gives 15.
    ASSERT_EQ(draw.texts.size(), 15u);
    const sim::TextDraw& title = draw.texts[0];
    EXPECT_EQ(title.markup,
              "~s~<FONT FACE='$title1' SIZE='21' letterSpacing='0.0' kerning='1'>Duzezav "
              "Camera</FONT>");
    EXPECT_FLOAT_EQ(title.x, kX);
    EXPECT_NEAR(title.y, 0.0345f, 1e-6);
    ExpectColour(title.style.colour, 185, 0, 0, 255);

    const char* const labels[] = {"Position X:", "Position Y:", "Position Z:",   "Rotation X:",
                                  "Rotation Y:", "Rotation Z:", "Field of View:"};
    const char* const values[] = {"1234.5679", "-412.2500", "0.0000", "-0.0000",
                                  "0.0000",    "359.9999",  "50.0"};
    // Rows are 0.03472 apart: for example 0.10894 - 0.07422 = 0.03472.
    const float rows_y[] = {0.07422f, 0.10894f, 0.14366f, 0.17838f, 0.2131f, 0.24782f, 0.28254f};
    for (size_t row = 0; row < 7; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // The title takes index 0, so row r's label is at 1 + 2r and its value at 2 + 2r.
        const sim::TextDraw& label = draw.texts[1 + 2 * row];
        const sim::TextDraw& value = draw.texts[2 + 2 * row];
        EXPECT_EQ(label.markup, kLabelHead + std::string(labels[row]) + kTail);
        EXPECT_EQ(value.markup, kValueHead + std::string(values[row]) + kTail);
        EXPECT_FLOAT_EQ(label.x, kX);
        // Values are drawn from x 0 and placed by the right alignment and RIGHTMARGIN in their
        // markup, not by their x.
        EXPECT_EQ(value.x, 0.0f);
        EXPECT_NEAR(label.y, rows_y[row], 1e-6);
        EXPECT_EQ(value.y, label.y);
        ExpectColour(label.style.colour, 255, 255, 255, 255);
        ExpectColour(value.style.colour, 255, 255, 255, 255);
    }
    // The style checks apply to all 15 texts, title included.
    for (const sim::TextDraw& text : draw.texts) {
        EXPECT_EQ(text.style.scale_x, 0.0f);
        EXPECT_FLOAT_EQ(text.style.scale_y, 0.33f);
        EXPECT_FALSE(text.style.centred);
        EXPECT_FALSE(text.style.shadow);
    }

    // The values are read from the game in this call, rotation in order 2,
    // before anything is drawn.
    const std::vector<std::string> names = test::CallNames(game.game());
    // The first three calls must be the reads and the fourth the first sprite. A read after any
    // draw would shift DrawSprite out of this prefix.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"GetCameraPosition", "GetCameraRotation", "GetCameraFov",
                                        "DrawSprite"}));
    const auto rotation = test::Calls(game.game(), "GetCameraRotation");
    ASSERT_EQ(rotation.size(), 1u);
    // The arguments trace as the camera handle followed by the rotation order.
    EXPECT_EQ(rotation[0]->args, (nlohmann::json{kCamera, 2}));
    EXPECT_TRUE(game->errors.empty()) << game->errors.front();
}

// Each case uses a fresh game, so the draw list holds only that case's overlay. 49.96 rounds up to
// 50.0 at one decimal.
TEST(CoordinatesOverlay, FieldOfViewHasOneDecimal) {
    const struct {
        float fov;
        const char* shown;
    } cases[] = {{127.0f, "127.0"}, {11.5f, "11.5"}, {50.0f, "50.0"}, {49.96f, "50.0"}};
    for (const auto& c : cases) {
        test::DirectGame game;
        PlaceCamera(game.game(), {}, {}, c.fov);
        DrawCoordinatesOverlay(kX, kY, kMargin);
        ASSERT_EQ(game->draw.texts.size(), 15u);
        // Index 14 is the last row's value (2 + 2 × 6), the field of view.
        EXPECT_EQ(game->draw.texts[14].markup, kValueHead + std::string(c.shown) + kTail) << c.fov;
    }
}

TEST(CoordinatesOverlay, SizesComeFromTheWidthReadBeforeTheFirstText) {
    // client_width is a global that outlives each game. Zeroing it keeps a width left by an
    // earlier test out of this one.
    client_width = 0;
    test::DirectGame game(test::ScenarioFrom(R"({"client_width": 1366})"));
    PlaceCamera(game.game(), {}, {}, 50.0f);
    DrawCoordinatesOverlay(kX, kY, kMargin);
    // texts[2] is the first row's value, which carries both sizes: 1.1 % of 1366 is 15.026,
    // truncated to 15, and 4 % is 54.64, truncated to 54.
    ASSERT_EQ(game->draw.texts.size(), 15u);
    // 1.1 % and 4 % of 1366 pixels, truncated.
    EXPECT_EQ(game->draw.texts[2].markup,
              "~s~<FONT FACE='$body' SIZE='15' letterSpacing='0.0' kerning='1'>~s~<textformat "
              "RIGHTMARGIN='54'><p align='right'>0.0000</FONT></p></textformat>");
}

// The overlay through the camera's frame update: drawn only while the camera
// is on with both the HUD and the coordinates switched on.
struct GateCase {
    // Used as the test's name suffix, so it must stay letters, digits or underscores.
    const char* name;
    bool camera_on;
    bool show_coordinates;
    bool hud_visible;
};

// Names the case where the test runner lists the parameter.
void PrintTo(const GateCase& c, std::ostream* out) {
    *out << c.name;
}

// Parameterised over the four GateCase rows instantiated below.
class OverlayGate : public ::testing::TestWithParam<GateCase> {};

// Counts the large panel sprite by texture and y. The header uses the same texture at a different
// y, so one overlay draw adds exactly one.
int OverlayPanels(const sim::DrawList& draw) {
    int panels = 0;
    for (const sim::SpriteDraw& sprite : draw.sprites) {
        if (sprite.texture == "inkroller_1a" && std::abs(sprite.y - 0.18888f) < 1e-6f) ++panels;
    }
    return panels;
}

TEST_P(OverlayGate, DrawnOnlyWithCameraHudAndCoordinatesOn) {
    const GateCase& c = GetParam();
    test::DirectGame game;
    // Resets the script's state so duzezav_state from an earlier test does not carry into this
    // case.
    InitScriptState();
    if (c.camera_on) {
        // The on/off chord: hold the modifier, press the trigger.
        game->Hold(0x6DB8C62Fu);
        game->Press(0xE885EF16u);
    }
    // The first update reads the chord, and the ASSERT confirms it turned the camera on only when
    // pressed.
    CameraFrameUpdate();
    ASSERT_EQ(duzezav_state.active, c.camera_on);
    // Releasing the modifier and moving to the next frame means the second update does not see the
    // chord again.
    game->Release(0x6DB8C62Fu);
    game.NextFrame();

    // The flags are set after the first update, so whatever that update left in them does not
    // decide the case.
    duzezav_state.show_coordinates = c.show_coordinates;
    duzezav_state.hud_visible = c.hud_visible;
    CameraFrameUpdate();
    // Only the case with all three on may draw; each other case turns off exactly one of them.
    const bool drawn = c.camera_on && c.show_coordinates && c.hud_visible;
    EXPECT_EQ(OverlayPanels(game->draw), drawn ? 1 : 0);
    EXPECT_EQ(game->draw.texts.size(), drawn ? 15u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlayGate,
                         ::testing::Values(GateCase{"AllOn", true, true, true},
                                           GateCase{"HudOff", true, true, false},
                                           GateCase{"CoordinatesOff", true, false, true},
                                           GateCase{"CameraOff", false, true, true}),
                         [](const ::testing::TestParamInfo<GateCase>& param) {
                             // The case's own name becomes the test name instead of an index.
                             return std::string(param.param.name);
                         });

}  // namespace
