// Camera paths as a player makes and plays them: the CAMERA PATH page driven
// through the menu, the frame loop running each pass.
#include "pages/path_page.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "camera/camera.h"
#include "cinema/playback.h"
#include "game/output.h"
#include "host/simulation.h"
#include "menu/menu.h"
#include "runtime/script_main.h"
#include "test_support.h"

namespace {

// Control hashes fed to the simulated game. Chord holds kModifier while pressing kTrigger, which
// switches the camera on and, pressed again, off; kExit is also BACK while the menu shows.
constexpr uint32_t kModifier = 0x6DB8C62Fu;
constexpr uint32_t kTrigger = 0xE885EF16u;
constexpr uint32_t kSettings = 0x171910DCu;
constexpr uint32_t kDown = 0x05CA7C52u;
constexpr uint32_t kRight = 0xDEB34313u;
constexpr uint32_t kAccept = 0x43DBF61Fu;
constexpr uint32_t kExit = 0x308588E6u;  // also the menu's BACK
constexpr uint32_t kForward = 0xFDA83190u;
constexpr uint32_t kTurn = 0xA987235Fu;
// Start seeds this settings path with given text so the first pass loads it, and SettingsFile
// reads back whatever the script wrote there.
constexpr const char* kSettingsFile = "Rockstar Games/Red Dead Redemption 2/quorvel.ini";

class PathPageTest : public ::testing::Test {
  protected:
    PathPageTest() {
        // A fresh load's state, also when tests share a process.
        duzezav_settings = DuzezavSettings{};
        duzezav_state = DuzezavState{};
        camera_path = NewCameraPath();
        path_page = PathPageState{0, 1, 0, false};
    }
    // StopPathPlayback clears the shared playback state, so a glide left running by a failed
    // assertion does not carry into the next test.
    ~PathPageTest() override { StopPathPlayback(); }

    // The camera on, the menu open on CAMERA PATH.
    void Start(const char* settings_file = nullptr) {
        sim::Scenario scenario;
        // Only when text is given does the scenario hold a settings file; otherwise the script
        // starts with none.
        if (settings_file) scenario.files.emplace_back(kSettingsFile, settings_file);
        game_ = std::make_unique<test::DirectGame>(scenario, test::TestOutDir());
        InitScriptState();
        Pass();  // settings load
        Chord();
        Press(kSettings);
        // CAMERA PATH is row 3 of SETTINGS; MainPageGainsCameraPathBeforeAbout checks that BACK
        // returns the cursor to this row.
        GoToRow(3);
        ASSERT_STREQ(menu.label[3], "Camera Path");
        Press(kAccept);
        ASSERT_STREQ(menu.title, "CAMERA PATH");
    }
    // One frame: the script's pass runs against the inputs set so far, then the game advances.
    // Press, Chord and Fly each end in Pass so their input is seen in that frame.
    void Pass() {
        RunFramePass();
        game_->NextFrame();
    }
    void Passes(int n) {
        for (int i = 0; i < n; ++i) Pass();
    }
    void Press(uint32_t control) {
        game().Press(control);
        Pass();
    }
    // The modifier must still be held in the frame the trigger is pressed. It is released
    // afterwards with a pass of its own, so no control stays held.
    void Chord() {
        game().Hold(kModifier);
        game().Press(kTrigger);
        Pass();
        game().Release(kModifier);
        Pass();
    }
    void GoToRow(int32_t row) {
        // The step count is bounded, so a row that is never reached fails the assertion below
        // instead of looping forever.
        for (int i = 0; i < 20 && menu.current_option != row; ++i) Press(kDown);
        ASSERT_EQ(menu.current_option, row);
    }
    // SELECT on a row of the page.
    void Select(int32_t row) {
        GoToRow(row);
        Press(kAccept);
    }
    sim::Game& game() { return game_->game(); }
    // Precondition: the camera is on. It reads the first entry of the world's cameras, which must
    // not be empty.
    sim::Vec3 CameraPosition() { return game().world().cameras.begin()->second.position; }
    bool PromptShown(const std::string& label) {
        for (const auto& [handle, prompt] : game().world().prompts) {
            if (prompt.label == label) return true;
        }
        return false;
    }
    int Notifications(const std::string& text) {
        int count = 0;
        // Each exact match adds one, so the result shows whether a message was posted once or
        // repeated.
        for (const auto& n : game().world().notifications) count += n.text == text;
        return count;
    }
    std::string SettingsFile() {
        // The file is read in binary so the script's \r\n line ends survive for the exact matches
        // in SaveWritesTheSlotAndLoadReadsItBack.
        std::ifstream in(sim::SettingsFilePath(game()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Holds the axis at value for the given number of passes, then puts it back to 127, the
    // resting value the tests leave every axis at.
    void Fly(uint32_t axis, int32_t value, int frames) {
        game().SetAxis(axis, value);
        Passes(frames);
        game().SetAxis(axis, 127);
    }

    // Created in Start, so every helper that calls game() needs Start to have run first.
    std::unique_ptr<test::DirectGame> game_;
};

TEST_F(PathPageTest, MainPageGainsCameraPathBeforeAbout) {
    Start();
    // The page's rows in order. kDurationRow and the other row constants index the same menu
    // arrays.
    EXPECT_EQ(std::vector<std::string>(menu.label, menu.label + menu.last_option + 1),
              (std::vector<std::string>{"Add Keyframe", "Play Path", "Keyframe", "Replace Keyframe",
                                        "Delete Keyframe", "Duration", "Easing", "Loop", "Slot",
                                        "Load Path from ini", "Save Path to ini", "Clear Path"}));
    EXPECT_EQ(menu.float_value[kDurationRow], 10.0f);
    EXPECT_STREQ(menu.text[kEasingRow], "Ease In-Out");
    EXPECT_EQ(menu.int_max[kLoopRow], 0);
    EXPECT_STREQ(menu.text[kSlotRow], "1");
    EXPECT_EQ(menu.int_value[kKeyframeRow], 0);
    // BACK returns to SETTINGS with the cursor on row 3, where the page was entered, and About is
    // now the last row.
    Press(kExit);  // BACK
    EXPECT_STREQ(menu.title, "SETTINGS");
    EXPECT_EQ(menu.current_option, 3);
    EXPECT_STREQ(menu.label[menu.last_option], "About");
}

TEST_F(PathPageTest, KeyframesAddedWhileFlyingPlayAndTheExitControlStops) {
    Start();
    // The cursor opens on Add Keyframe, so each ACCEPT here stores the camera's current pose.
    Press(kAccept);
    EXPECT_STREQ(menu.message_text, "Keyframe 1 added.");
    const sim::Vec3 first = CameraPosition();
    Fly(kForward, 0, 15);  // the camera flies while the menu shows
    Press(kAccept);
    Fly(kTurn, 40, 15);
    Fly(kForward, 0, 15);
    Press(kAccept);
    EXPECT_STREQ(menu.message_text, "Keyframe 3 added.");
    EXPECT_EQ(camera_path.count, 3);
    EXPECT_EQ(menu.int_max[kKeyframeRow], 3);
    EXPECT_EQ(menu.int_value[kKeyframeRow], 3);
    const sim::Vec3 third = CameraPosition();
    // The flights moved the camera more than one unit across the ground, so the three keyframes do
    // not all sit at one point.
    EXPECT_GT(std::hypot(third.x - first.x, third.y - first.y), 1.0f);

    // Play closes the menu and swaps the Exit prompt for Stop Path.
    Select(kPlayPathRow);
    EXPECT_FALSE(menu_open);
    EXPECT_TRUE(PathPlaying());
    EXPECT_TRUE(PromptShown("Stop Path"));
    EXPECT_FALSE(PromptShown("Exit"));
    // The glide starts at the first keyframe, the character carried above it,
    // and flight input is ignored.
    game().SetAxis(kForward, 0);
    Pass();
    game().SetAxis(kForward, 127);
    sim::Vec3 at = CameraPosition();
    EXPECT_NEAR(at.x, first.x, 0.05f);
    EXPECT_NEAR(at.y, first.y, 0.05f);
    Passes(100);
    at = CameraPosition();
    // Checked again after 100 passes: the character's height equals the camera's plus 50.
    EXPECT_NEAR(game().world().character.position.z, at.z + 50.0f, 1e-3f);

    // While a path plays, the exit control ends the glide and leaves the camera on.
    Press(kExit);
    EXPECT_FALSE(PathPlaying());
    EXPECT_TRUE(duzezav_state.active) << "exit stops the path, not the camera";
    EXPECT_TRUE(PromptShown("Exit"));
    EXPECT_FALSE(PromptShown("Stop Path"));
    const sim::Vec3 stopped = CameraPosition();
    Passes(5);
    // Exact equality: once stopped, the camera holds its place with no drift.
    EXPECT_EQ(CameraPosition().x, stopped.x);
    EXPECT_EQ(CameraPosition().y, stopped.y);
    // Manual flight again, from where the glide stopped.
    Fly(kForward, 0, 5);
    EXPECT_TRUE(CameraPosition().x != stopped.x || CameraPosition().y != stopped.y);
}

TEST_F(PathPageTest, AnOpenPathEndsOnItsLastKeyframeAndSaysSo) {
    Start();
    Press(kAccept);
    Fly(kForward, 0, 20);
    Press(kAccept);
    const sim::Vec3 last = CameraPosition();
    // The heading stored in the last keyframe; after the glide ends it must be back exactly.
    const float heading = duzezav_state.heading;
    Fly(kTurn, 0, 20);  // wander off before playing
    Select(kPlayPathRow);
    // At 33 ms a pass, 10000 / 33 + 2 = 305 passes, or 10065 ms, run just past the default 10 s
    // duration.
    Passes(10000 / 33 + 2);
    EXPECT_FALSE(PathPlaying());
    EXPECT_EQ(Notifications("Path finished."), 1);
    EXPECT_EQ(CameraPosition().x, last.x);
    EXPECT_EQ(CameraPosition().y, last.y);
    EXPECT_EQ(duzezav_state.heading, heading);
    Passes(5);
    // Five more passes add no second notice, so the end is reported once.
    EXPECT_EQ(Notifications("Path finished."), 1);
}

TEST_F(PathPageTest, ChordAndMenuStopThePlayback) {
    Start();
    Press(kAccept);
    Fly(kForward, 0, 10);
    Press(kAccept);
    // Selecting the Loop row toggles it; the test needs it on so the glide outlasts its duration.
    Select(kLoopRow);
    EXPECT_STREQ(menu.message_text, "Loop: On");
    Select(kPlayPathRow);
    Passes(400);  // a loop plays on past its duration
    EXPECT_TRUE(PathPlaying());
    // Opening the menu with the settings control stops a playing path.
    Press(kSettings);
    EXPECT_TRUE(menu_open);
    EXPECT_FALSE(PathPlaying());

    Select(kPlayPathRow);
    EXPECT_TRUE(PathPlaying());
    // The chord switches the camera off, which also ends playback and removes the world's camera.
    Chord();
    EXPECT_FALSE(duzezav_state.active);
    EXPECT_FALSE(PathPlaying());
    EXPECT_TRUE(game().world().cameras.empty());
}

TEST_F(PathPageTest, KeyframeRowMovesTheCameraReplaceAndDeleteAct) {
    Start();
    Press(kAccept);
    const sim::Vec3 first = CameraPosition();
    Fly(kForward, 0, 10);
    Press(kAccept);
    Fly(kForward, 0, 10);
    Press(kAccept);
    GoToRow(kKeyframeRow);
    Press(kRight);  // 3 wraps to 1 and the camera goes there
    EXPECT_EQ(menu.int_value[kKeyframeRow], 1);
    EXPECT_STREQ(menu.message_text, "Camera at keyframe 1.");
    // Jumping to a keyframe puts the camera exactly on its stored position.
    EXPECT_EQ(CameraPosition().y, first.y);

    // Turning changes the heading, so Replace has a new pose to store over keyframe 1.
    Fly(kTurn, 0, 5);
    Select(kReplaceKeyframeRow);
    EXPECT_STREQ(menu.message_text, "Keyframe 1 replaced.");
    EXPECT_EQ(camera_path.keyframes[0].heading, duzezav_state.heading);
    // Copied before the delete because later keyframes shift down: afterwards keyframes[0] holds
    // the old second.
    const CameraPose second = camera_path.keyframes[1];
    Select(kDeleteKeyframeRow);
    EXPECT_STREQ(menu.message_text, "Keyframe 1 deleted.");
    EXPECT_EQ(camera_path.count, 2);
    EXPECT_EQ(camera_path.keyframes[0].y, second.y);
    EXPECT_EQ(menu.int_max[kKeyframeRow], 2);
    // After a delete the cursor stays on the Delete Keyframe row.
    EXPECT_EQ(menu.current_option, kDeleteKeyframeRow);
}

TEST_F(PathPageTest, ClearAsksFirstAndClearsOnASecondSelectWithinThreeSeconds) {
    Start();
    Press(kAccept);
    Press(kAccept);
    Select(kClearPathRow);
    // The first select only asks, naming the count, and leaves the path untouched.
    EXPECT_STREQ(menu.message_text, "Select again to clear 2 keyframes.");
    EXPECT_EQ(camera_path.count, 2);
    // 3100 / 33 = 93 passes, 3069 ms at 33 ms a pass, which is past the three-second window, so
    // the next ACCEPT asks again instead of clearing.
    Passes(3100 / 33);  // too late: it asks again
    Press(kAccept);
    EXPECT_STREQ(menu.message_text, "Select again to clear 2 keyframes.");
    // Ten passes, about 330 ms, keep the second ACCEPT inside the window, so it clears.
    Passes(10);
    Press(kAccept);
    EXPECT_STREQ(menu.message_text, "Path cleared.");
    EXPECT_EQ(camera_path.count, 0);
    EXPECT_EQ(menu.int_value[kKeyframeRow], 0);
}

TEST_F(PathPageTest, SaveWritesTheSlotAndLoadReadsItBack) {
    // The settings hold a comment, another section, and a path2 section with an unrelated key, so
    // the test shows that a save keeps what it does not own.
    Start("; mine\n[duzezav]\nduzezav_move_speed = 3\n[path2]\nnote = kept\n");
    Press(kAccept);
    Fly(kForward, 0, 10);
    Press(kAccept);
    GoToRow(kSlotRow);
    // Right moves the slot from 1 to 2.
    Press(kRight);
    EXPECT_STREQ(menu.text[kSlotRow], "2");
    GoToRow(kEasingRow);
    // Right moves easing from Ease In-Out to Ease In, which is saved as easing = 2.
    Press(kRight);
    EXPECT_STREQ(menu.text[kEasingRow], "Ease In");
    EXPECT_EQ(camera_path.easing, Easing::kEaseIn);
    Select(kSavePathRow);
    EXPECT_STREQ(menu.message_text, "Path saved to slot 2.");
    const std::string file = SettingsFile();
    char k2[160];
    // FormatPose must fit the pose in 160 bytes; its text is the exact k2 line the save should
    // write.
    ASSERT_TRUE(FormatPose(camera_path.keyframes[1], k2, sizeof k2));
    // The save keeps the section's existing note key first, writes \r\n line ends, and puts
    // duration, easing, loop and the keyframe count before k1.
    EXPECT_NE(file.find("[path2]\r\nnote = kept\r\nduration = 10.000000\r\neasing = 2\r\n"
                        "loop = false\r\nkeyframes = 2\r\nk1 = "),
              std::string::npos)
        << file;
    EXPECT_NE(file.find(std::string("k2 = ") + k2 + "\r\n"), std::string::npos) << file;
    // The unrelated section's key is written back unchanged.
    EXPECT_NE(file.find("duzezav_move_speed = 3\r\n"), std::string::npos) << file;

    // Changed in memory, then loaded back from the slot.
    const CameraPath saved = camera_path;
    // Clearing needs a second ACCEPT to confirm. Changing easing as well means the load must
    // restore both the keyframes and the easing.
    Select(kClearPathRow);
    Press(kAccept);
    GoToRow(kEasingRow);
    Press(kRight);
    Select(kLoadPathRow);
    EXPECT_STREQ(menu.message_text, "Path 2 loaded: 2 keyframes.");
    ASSERT_EQ(camera_path.count, 2);
    EXPECT_EQ(camera_path.easing, Easing::kEaseIn);
    EXPECT_STREQ(menu.text[kEasingRow], "Ease In");
    EXPECT_NEAR(camera_path.keyframes[1].y, saved.keyframes[1].y, 1e-5f);
}

TEST_F(PathPageTest, EveryRefusalSaysWhy) {
    // Slot 2 holds an out-of-range duration and easing, a loop of yes, and a k2 with nan, so
    // loading it tests clamping and a skipped line.
    Start(
        "[path2]\nduration = 9999\neasing = 7\nloop = yes\nkeyframes = 3\n"
        "k1 = 1 2 3 4 5 6 7\nk2 = 1 2 3 nan 5 6 7\nk3 = 4 5 6 100 0 0 200\n");
    struct Step {
        int32_t row;
        const char* message;
    };
    // With the camera on and nothing in the path.
    for (const Step& step : {Step{kPlayPathRow, "Add at least two keyframes."},
                             Step{kReplaceKeyframeRow, "The path has no keyframes."},
                             Step{kDeleteKeyframeRow, "The path has no keyframes."},
                             Step{kSavePathRow, "The path has no keyframes."},
                             Step{kClearPathRow, "The path has no keyframes."},
                             Step{kLoadPathRow, "Slot 1 is empty."}}) {
        SCOPED_TRACE(step.message);
        Select(step.row);
        EXPECT_STREQ(menu.message_text, step.message);
        EXPECT_EQ(menu.message_option, step.row);
    }
    // One keyframe is not a path.
    Select(kAddKeyframeRow);
    Select(kPlayPathRow);
    EXPECT_STREQ(menu.message_text, "Add at least two keyframes.");
    EXPECT_FALSE(PathPlaying());

    // A stored path with one line that is not seven finite numbers.
    GoToRow(kSlotRow);
    Press(kRight);
    Select(kLoadPathRow);
    EXPECT_STREQ(menu.message_text, "Path 2: 1 keyframe could not be read.");
    ASSERT_EQ(camera_path.count, 2);
    // Duration 9999 comes back as 600, easing 7 as kEaseOut and yes as on, while k3's 100 and 200
    // come back as pitch 90 and field of view 127; the Loop row's int_max turns 1 with loop on.
    EXPECT_EQ(camera_path.duration_s, 600.0f);
    EXPECT_EQ(camera_path.easing, Easing::kEaseOut);
    EXPECT_TRUE(camera_path.loop);
    EXPECT_EQ(camera_path.keyframes[1].pitch, 90.0f);
    EXPECT_EQ(camera_path.keyframes[1].field_of_view, 127.0f);
    EXPECT_EQ(menu.int_max[kLoopRow], 1);

    // A full path.
    while (camera_path.count < kMaxKeyframes) {
        camera_path.keyframes[camera_path.count] = camera_path.keyframes[0];
        camera_path.count += 1;
    }
    Select(kAddKeyframeRow);
    EXPECT_STREQ(menu.message_text, "The path holds 32 keyframes.");
    EXPECT_EQ(camera_path.count, kMaxKeyframes);

    // The camera off, the menu still open.
    Chord();
    ASSERT_TRUE(menu_open);
    for (const int32_t row : {kAddKeyframeRow, kPlayPathRow, kReplaceKeyframeRow}) {
        SCOPED_TRACE(row);
        Select(row);
        EXPECT_STREQ(menu.message_text, "Start the camera first.");
    }
    // None of the refused rows switched the camera back on.
    EXPECT_TRUE(game().world().cameras.empty());
}

TEST_F(PathPageTest, AFailedSaveIsNotShownAsSaved) {
    Start();
    Press(kAccept);
    // A write limit of 10 cuts the simulated game's file write short, so the save fails.
    game().write_limit = 10;
    Select(kSavePathRow);
    EXPECT_NE(std::string(menu.message_text).find("Unable to save config file"), std::string::npos)
        << menu.message_text;
}

// A stored path played from the menu in a run of the whole script: the
// camera's positions by the game's time since the glide began.
std::map<int32_t, sim::Vec3> PlayStoredPath(int frame_ms, const std::string& out) {
    // For 33 ms frames that is 20 + 12000 / 33 = 383 frames, about 12 s after setup, which is past
    // the path's 11.5 s. The events switch the camera on and open the page by frame 7, and frame
    // 16 selects Play.
    const std::string json = R"({
      "frames": )" + std::to_string(20 + 12000 / frame_ms) +
                             R"(, "frame_ms": )" + std::to_string(frame_ms) + R"(,
      "files": { "Rockstar Games/Red Dead Redemption 2/quorvel.ini":
        "[path1]\nduration = 11.5\neasing = 1\nloop = false\nkeyframes = 4\nk1 = 0 0 100 0 0 0 50\nk2 = 40 10 104 -10 0 90 40\nk3 = 45 60 110 0 10 170 70\nk4 = -5 70 102 20 0 -150 60\n" },
      "events": [
        { "frame": 1, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"] },
        { "frame": 2, "release": ["0x6DB8C62F"] },
        { "frame": 3, "press": ["0x171910DC"] },
        { "frame": 4, "press": ["0x05CA7C52"] }, { "frame": 5, "press": ["0x05CA7C52"] },
        { "frame": 6, "press": ["0x05CA7C52"] }, { "frame": 7, "press": ["0x43DBF61F"] },
        { "frame": 8, "press": ["0x6319DB71"] }, { "frame": 9, "press": ["0x6319DB71"] },
        { "frame": 10, "press": ["0x6319DB71"] }, { "frame": 11, "press": ["0x43DBF61F"] },
        { "frame": 12, "press": ["0x05CA7C52"] }, { "frame": 13, "press": ["0x05CA7C52"] },
        { "frame": 14, "press": ["0x05CA7C52"] }, { "frame": 15, "press": ["0x05CA7C52"] },
        { "frame": 16, "press": ["0x43DBF61F"] }
      ]
    })";
    // Runs the built script itself, not the test's direct calls, for every frame of the scenario.
    sim::Simulation simulation(test::ScenarioFrom(json), out, QUORVEL_SCRIPT_PATH);
    simulation.RunAll();
    const sim::Game& game = simulation.game();
    EXPECT_TRUE(game.errors.empty());
    // The glide began in frame 16, the frame of the Play select.
    std::map<int32_t, sim::Vec3> positions;
    for (const auto& [frame, position] : game.camera_path) {
        // Keyed by game time since Play: with 33 ms frames, frame 17 becomes 33 and frame 18
        // becomes 66.
        if (frame > 16) positions[(frame - 16) * frame_ms] = position;
    }
    return positions;
}

TEST(PathPlayback, SamePosesAtTheSameGameTimeWhateverTheFrameRate) {
    const std::string out = test::TestOutDir();
    const int rates[] = {16, 33, 50};
    std::map<int, std::map<int32_t, sim::Vec3>> runs;
    for (const int ms : rates) runs[ms] = PlayStoredPath(ms, out + "/" + std::to_string(ms));
    int compared = 0;
    for (const int a : rates) {
        for (const int b : rates) {
            // Each unordered pair of rates is compared once.
            if (a >= b) continue;
            for (const auto& [elapsed, position] : runs[a]) {
                const auto other = runs[b].find(elapsed);
                // Only game times both runs reached are compared. 16 and 50 ms meet every 400 ms,
                // 16 and 33 every 528 ms, and 33 and 50 every 1650 ms.
                if (other == runs[b].end()) continue;
                SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b) + " ms at " +
                             std::to_string(elapsed));
                EXPECT_NEAR(position.x, other->second.x, 1e-2f);
                EXPECT_NEAR(position.y, other->second.y, 1e-2f);
                EXPECT_NEAR(position.z, other->second.z, 1e-2f);
                ++compared;
            }
        }
    }
    EXPECT_GE(compared, 20) << "the runs share too few game times";
    // Each run glides to the last keyframe and stays there.
    for (const int ms : rates) {
        // The last recorded frame must sit on k4, at x -5 and y 70.
        const sim::Vec3 end = runs[ms].rbegin()->second;
        EXPECT_NEAR(end.x, -5.0f, 1e-4f) << ms;
        EXPECT_NEAR(end.y, 70.0f, 1e-4f) << ms;
    }
}

}  // namespace
