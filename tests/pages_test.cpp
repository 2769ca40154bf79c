// The settings pages as a player uses them: the camera on, the menu opened,
// options changed, saved, reset and switched, the frame loop running each pass.
#include <fstream>
#include <iterator>

#include "camera/camera.h"
#include "game/output.h"
#include "menu/menu.h"
#include "runtime/script_main.h"
#include "runtime/version.h"
#include "settings/settings.h"
#include "test_support.h"

namespace {

constexpr uint32_t kModifier = 0x6DB8C62Fu;  // chord modifier; the reset control on ADJUST SPEED
constexpr uint32_t kTrigger = 0xE885EF16u;
// The control that opens the settings menu once the camera is on.
constexpr uint32_t kSettings = 0x171910DCu;
constexpr uint32_t kDown = 0x05CA7C52u;
constexpr uint32_t kLeft = 0xA65EBAB4u;
constexpr uint32_t kRight = 0xDEB34313u;
constexpr uint32_t kAccept = 0x43DBF61Fu;
constexpr uint32_t kBack = 0x308588E6u;

// A run of the frame loop against a game whose Documents folder holds the
// given settings file, with the camera on and the settings menu open.
class PagesTest : public ::testing::Test {
  protected:
    // Four passes in order: the first loads the settings, the second sees the chord and turns the
    // camera on, the third runs after the modifier is released, and the fourth sees the settings
    // press.
    void Start(const char* settings_file = nullptr) {
        sim::Scenario scenario;
        // With no argument no file is placed, and the pages start from their defaults.
        if (settings_file) {
            scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini",
                                        settings_file);
        }
        // Files the script writes go to the test output folder, where SettingsFile reads them
        // back.
        game_ = std::make_unique<test::DirectGame>(scenario, test::TestOutDir());
        InitScriptState();
        Pass();  // settings load
        (*game_)->Hold(kModifier);
        (*game_)->Press(kTrigger);
        Pass();  // camera on
        (*game_)->Release(kModifier);
        Pass();
        Press(kSettings);  // menu open
        // An ASSERT inside a helper only returns from the helper, so a failure here still lets the
        // calling test run on.
        ASSERT_TRUE(menu_open);
    }
    // A control pressed before Pass is seen by exactly this pass; the frame is then advanced.
    void Pass() {
        RunFramePass();
        game_->NextFrame();
    }
    void Press(uint32_t control) {
        (*game_)->Press(control);
        Pass();
    }
    sim::Game& game() { return game_->game(); }
    // Read in binary so the \r\n line ends survive and can be matched in the expectations.
    std::string SettingsFile() {
        std::ifstream in(sim::SettingsFilePath(game()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Labels of the prompts in the prompt bar.
    std::vector<std::string> VisiblePrompts() {
        std::vector<std::string> labels;
        for (const auto& [handle, prompt] : game().world().prompts) {
            if (prompt.visible) labels.push_back(prompt.label);
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    std::vector<std::string> Labels() {
        // last_option is the index of the last option, hence the + 1.
        return std::vector<std::string>(menu.label, menu.label + menu.last_option + 1);
    }
    int Notifications(const std::string& text) {
        int count = 0;
        // The bool comparison adds 1 for each notification whose text matches exactly.
        for (const auto& n : game().world().notifications) count += n.text == text;
        return count;
    }

    std::unique_ptr<test::DirectGame> game_;
};

TEST_F(PagesTest, MainPageAdjustSpeedAndBackAgain) {
    Start();
    EXPECT_STREQ(menu.title, "SETTINGS");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Adjust Speed", "Player Move With Camera",
                                                  "Show Coordinates", "Camera Path", "Saved Views",
                                                  "Motion", "About"}));
    // int_max on a switch option shows its state, 1 for on.
    EXPECT_EQ(menu.int_max[1], 1) << "the default file has the player follow the camera";
    EXPECT_EQ(VisiblePrompts(), (std::vector<std::string>{"Enter", "Exit"}));

    Press(kAccept);
    EXPECT_STREQ(menu.title, "ADJUST SPEED");
    EXPECT_EQ(menu.current_option, 0);
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"Movement", "Rotation", "Height", "Save Settings to ini"}));
    Pass();  // the prompts follow the highlighted option from the next pass
    EXPECT_EQ(VisiblePrompts(),
              (std::vector<std::string>{"Back", "Decrease/Increase", "Enter", "Reset Default"}));

    // Back returns to the main page with the first option highlighted and clears the sub-page's
    // builder slot.
    Press(kBack);
    EXPECT_STREQ(menu.title, "SETTINGS");
    EXPECT_EQ(menu.current_option, 0);
    EXPECT_EQ(menu.page_builders[0], nullptr);
}

TEST_F(PagesTest, SpeedChangesAtOnceAndWrapsFromTopToBottom) {
    // The file sets movement to 100 and rotation to -3; height is absent.
    Start("[duzezav]\nduzezav_move_speed = 100\nduzezav_rotation_speed = -3\n");
    Press(kAccept);
    EXPECT_EQ(menu.float_value[0], 100.0f);
    // 100 is the highest level, so one step right wraps it to -100. Rotation shows an ordinary
    // step, -3 to -2.
    Press(kRight);
    EXPECT_EQ(menu.float_value[0], -100.0f);
    // The change reaches the live setting in the same pass, not only the menu's copy.
    EXPECT_EQ(duzezav_settings.move_speed, -100.0f);
    EXPECT_EQ(menu.message_option, 0);
    EXPECT_STREQ(menu.message_text, "Adjusting Movement Speed.");
    Press(kDown);
    Press(kRight);
    EXPECT_EQ(duzezav_settings.rotation_speed, -2.0f);
    // Live, but not saved until asked.
    EXPECT_EQ(SettingsFile().find("-2.000000"), std::string::npos);
}

TEST_F(PagesTest, SaveWritesTheThreeLevelsAsShown) {
    Start("[duzezav]\nduzezav_move_speed = 2\nduzezav_rotation_speed = -1\n");
    Press(kAccept);
    // Three steps down from Movement reach "Save Settings to ini".
    for (int i = 0; i < 3; ++i) Press(kDown);
    Press(kAccept);
    const std::string file = SettingsFile();
    // Values are written with six decimals and \r\n line ends. The height, absent from the loaded
    // file, is saved as 0.
    EXPECT_NE(file.find("duzezav_move_speed = 2.000000\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("duzezav_rotation_speed = -1.000000\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("duzezav_height_speed = 0.000000\r\n"), std::string::npos) << file;
    EXPECT_EQ(menu.message_option, 3);
    EXPECT_STREQ(menu.message_text, "Settings Saved to ini.");
}

TEST_F(PagesTest, ResetRestoresStandardPaceOncePerPress) {
    Start(
        "[duzezav]\nduzezav_move_speed = 2\nduzezav_rotation_speed = -1\n"
        "duzezav_height_speed = 5\n");
    // Enters ADJUST SPEED, then two steps down highlight Height.
    Press(kAccept);
    Press(kDown);
    Press(kDown);  // "Height"
    // Held for several frames, the reset control resets once.
    (*game_)->Hold(kModifier);
    // Three passes with the modifier held must produce only one reset.
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_EQ(Notifications("Reset Default Speed Settings."), 1);
    // After the reset the same option stays highlighted under its label.
    EXPECT_EQ(menu.current_option, 2);
    EXPECT_STREQ(menu.label[2], "Height");
    // All three levels are reset, not only the highlighted one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu.float_value[i], 0.0f) << i;
    EXPECT_EQ(duzezav_settings.height_speed, 0.0f);
    const std::string file = SettingsFile();
    // The reset is written to the file at once, all three lines together and in this order.
    EXPECT_NE(file.find("duzezav_move_speed = 0.000000\r\nduzezav_rotation_speed = 0.000000\r\n"
                        "duzezav_height_speed = 0.000000\r\n"),
              std::string::npos)
        << file;

    // A new press resets again.
    (*game_)->Release(kModifier);
    // One pass with the modifier released is needed before the next press counts as new.
    Pass();
    Press(kModifier);
    EXPECT_EQ(Notifications("Reset Default Speed Settings."), 2);
}

TEST_F(PagesTest, SwitchingFollowOffHighAboveGroundSetsThePlayerDown) {
    Start();
    // The character rides 50 above the camera; the ground lies 3 below it.
    const float carried_z = game().world().character.position.z;
    game().world().ground_z = carried_z - 3.0f;
    // One step down highlights "Player Move With Camera", and accept switches it.
    Press(kDown);
    Press(kAccept);
    EXPECT_FALSE(duzezav_settings.player_moves_with_camera);
    // Switching off is saved at once, unlike speed changes. The menu's int_max shows it as 0.
    EXPECT_EQ(menu.int_max[1], 0);
    EXPECT_STREQ(menu.message_text, "Player Move With Camera: Off");
    // With the ground 3 below, the character is set down 1 above the ground.
    EXPECT_FLOAT_EQ(game().world().character.position.z, carried_z - 3.0f + 1.0f);
    EXPECT_EQ(game().world().character.opacity, 255);
    EXPECT_NE(SettingsFile().find("player_moves_with_camera = false\r\n"), std::string::npos);
}

TEST_F(PagesTest, SwitchingFollowOffNearTheGroundLeavesThePlayer) {
    Start();
    const float carried_z = game().world().character.position.z;
    // The ground lies only 1 below, and the character's height is left unchanged.
    game().world().ground_z = carried_z - 1.0f;
    Press(kDown);
    Press(kAccept);
    EXPECT_FALSE(duzezav_settings.player_moves_with_camera);
    EXPECT_FLOAT_EQ(game().world().character.position.z, carried_z);
    EXPECT_EQ(game().world().character.opacity, 255);
    EXPECT_NE(SettingsFile().find("player_moves_with_camera = false\r\n"), std::string::npos);
}

TEST_F(PagesTest, ShowCoordinatesSwitchesTheOverlayButIsNotSaved) {
    Start();
    const std::string before = SettingsFile();
    // Two steps down highlight "Show Coordinates".
    Press(kDown);
    Press(kDown);
    Press(kAccept);
    EXPECT_TRUE(duzezav_state.show_coordinates);
    EXPECT_EQ(menu.int_max[2], 1);
    EXPECT_STREQ(menu.message_text, "Duzezav Coordinates: On");
    // The file must be byte for byte what it was before the switch.
    EXPECT_EQ(SettingsFile(), before);
    // The panel's title is drawn in the next frame's camera update.
    RunFramePass();
    bool title_drawn = false;
    for (const auto& text : game().draw.texts) {
        title_drawn |= text.markup.find("Duzezav Camera") != std::string::npos;
    }
    EXPECT_TRUE(title_drawn);
}

TEST_F(PagesTest, AboutPageShowsVersionAndAuthorAndDoesNothing) {
    Start();
    // Six steps down reach "About", the last main-page option.
    for (int i = 0; i < 6; ++i) Press(kDown);
    Press(kAccept);
    EXPECT_STREQ(menu.title, "QUORVEL");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Version", "Created By"}));
    EXPECT_STREQ(menu.text[0], QUORVEL_VERSION);
    EXPECT_STREQ(menu.text[1], QUORVEL_AUTHOR);
    const size_t sounds = game().world().sounds.size();
    // Left, right and accept are tried on the About page; its title and the pending action must
    // stay unchanged.
    Press(kLeft);
    Press(kRight);
    Press(kAccept);
    EXPECT_STREQ(menu.title, "QUORVEL");
    EXPECT_EQ(menu.pending_action, kPendingNone);
    // Only the accept's own sound: nothing changed, nothing opened.
    EXPECT_EQ(game().world().sounds.size(), sounds + 1);
}

}  // namespace
