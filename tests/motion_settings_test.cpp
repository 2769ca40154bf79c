// Smooth flight and speed that follows the frame rate, as the player sets
// them: read from the settings file, changed and saved on the MOTION page,
// and felt in the camera's flight, roll and zoom.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/motion_filter.h"
#include "camera_run.h"
#include "game/output.h"
#include "host/simulation.h"
#include "menu/menu.h"

namespace {

using test::CameraRun;

// Roll and zoom controls held by the tests below, used as the scenario knows them.
constexpr uint32_t kRollRight = 0xDEB34313u;
constexpr uint32_t kZoomIn = 0x6319DB71u;
// A full lateral deflection at the standard pace moves 0.127 per standard step.
constexpr float kStandardStep = 0.127f;

// A scenario with only the frame time set; everything else keeps its defaults.
sim::Scenario AtFrameMs(int frame_ms) {
    sim::Scenario scenario;
    scenario.frame_ms = frame_ms;
    return scenario;
}

// Passes for a second of game time at a frame rate, and the time they take.
int PassesForASecond(int frame_ms) {
    // Rounded, not truncated: 16 ms gives 63 passes (1008 ms), 33 ms gives 30 (990 ms), 50 ms
    // gives 20.
    return static_cast<int>(std::lround(1000.0 / frame_ms));
}

TEST(MotionSettings, ReadAtLoadWithDefaultsAndLimits) {
    struct Case {
        const char* file;
        int32_t smoothing;
        bool follow;
    };
    // An empty file gives the defaults 0 and false. A smoothing of 12 is held to 10 and -3 to 0,
    // while 5.5 and "soft" fall back to 0. "true", "on" and "1" read as true, and "maybe" as
    // false.
    const Case cases[] = {
        {"", 0, false},
        {"[duzezav]\r\nmotion_smoothing = 5\r\nfollow_frame_time = true\r\n", 5, true},
        {"[duzezav]\r\nmotion_smoothing = 12\r\nfollow_frame_time = on\r\n", 10, true},
        {"[duzezav]\r\nmotion_smoothing = -3\r\nfollow_frame_time = off\r\n", 0, false},
        {"[duzezav]\r\nmotion_smoothing = 5.5\r\nfollow_frame_time = maybe\r\n", 0, false},
        {"[duzezav]\r\nmotion_smoothing = soft\r\nfollow_frame_time = 1\r\n", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CameraRun run(c.file);
        EXPECT_EQ(motion_settings.smoothing, c.smoothing);
        EXPECT_EQ(motion_settings.follow_frame_time, c.follow);
    }
}

TEST(MotionSettings, FollowFrameTimeFliesTheSameDistanceEachSecond) {
    for (int frame_ms : {16, 33, 50}) {
        SCOPED_TRACE(frame_ms);
        for (bool follow : {true, false}) {
            CameraRun run(follow ? "[duzezav]\r\nfollow_frame_time = true\r\n" : nullptr,
                          AtFrameMs(frame_ms));
            // 254 is full deflection, giving the standard step; setting 127, as done later, brings
            // the camera to rest.
            run.game().SetAxis(test::kLateralAxis, 254);
            const float start = run.Camera().position.x;
            const int passes = PassesForASecond(frame_ms);
            run.Passes(passes);
            // Brought to exactly one second where the passes do not add up to it.
            const float per_second =
                (run.Camera().position.x - start) * 1000.0f / static_cast<float>(passes * frame_ms);
            const float standard = kStandardStep * 1000.0f / kStandardFrameMs;
            if (follow) {
                EXPECT_NEAR(per_second, standard, standard * 0.01f);
            } else {
                // Per frame: the pace goes with the frame rate.
                EXPECT_NEAR(per_second, kStandardStep * 1000.0f / static_cast<float>(frame_ms),
                            1e-3f);
            }
        }
    }
}

TEST(MotionSettings, FollowFrameTimeRollsAndZoomsTheSameEachSecond) {
    for (int frame_ms : {16, 50}) {
        SCOPED_TRACE(frame_ms);
        CameraRun run("[duzezav]\r\nfollow_frame_time = true\r\n", AtFrameMs(frame_ms));
        run.game().Hold(kRollRight);
        run.game().Hold(kZoomIn);
        run.Passes(PassesForASecond(frame_ms));
        // The game time the passes really covered, e.g. 63 × 16 ms = 1.008 s.
        const float seconds = static_cast<float>(PassesForASecond(frame_ms) * frame_ms) / 1000.0f;
        // Half a degree each standard step: 15 degrees a second.
        EXPECT_NEAR(duzezav_state.roll, 15.0f * seconds, 0.15f);
        // Holding zoom in lowers the field of view from 50 at the same 15 degrees a second that
        // roll rises.
        EXPECT_NEAR(duzezav_state.field_of_view, 50.0f - 15.0f * seconds, 0.15f);
    }
}

// The distance the camera moves in each of n passes.
std::vector<float> StepsOver(CameraRun& run, int n) {
    std::vector<float> steps;
    for (int k = 0; k < n; ++k) {
        const sim::Vec3 before = run.Camera().position;
        run.Pass();
        const sim::Vec3 after = run.Camera().position;
        // Horizontal distance only; height is left out.
        steps.push_back(std::hypot(after.x - before.x, after.y - before.y));
    }
    return steps;
}

// With smoothing 5 and full forward, the first step is under 15% of the standard one. Each step is
// no smaller than the last and grows by under 15%, and after 90 passes the pace is within 0.1% of
// the standard one.
TEST(MotionSettings, SmoothingStartsAndStopsSoftly) {
    CameraRun run("[duzezav]\r\nmotion_smoothing = 5\r\n");
    run.game().SetAxis(test::kForwardAxis, 0);
    const std::vector<float> rise = StepsOver(run, 90);
    EXPECT_LT(rise.front(), 0.15f * kStandardStep) << "no jump to the steady pace";
    for (size_t k = 1; k < rise.size(); ++k) {
        EXPECT_GE(rise[k], rise[k - 1]) << k;
        EXPECT_LT(rise[k] - rise[k - 1], 0.15f * kStandardStep) << k;
    }
    EXPECT_NEAR(rise.back(), kStandardStep, 0.001f * kStandardStep);

    // Back to rest: the steps fall off without a jump and end below 0.1% of the standard step.
    run.game().SetAxis(test::kForwardAxis, 127);
    const std::vector<float> fall = StepsOver(run, 90);
    EXPECT_GT(fall.front(), 0.85f * kStandardStep) << "no jump to zero";
    for (size_t k = 1; k < fall.size(); ++k) {
        EXPECT_LE(fall[k], fall[k - 1]) << k;
        EXPECT_LT(fall[k - 1] - fall[k], 0.15f * kStandardStep) << k;
    }
    EXPECT_LT(fall.back(), 0.001f * kStandardStep);
}

TEST(MotionSettings, SmoothingFeelsTheSameAtEveryFrameRate) {
    // 400 ms after the control goes full, the pace is 1 - e^(-400/300) of the
    // steady one with a time constant of 300 ms.
    const float expected = 1.0f - std::exp(-400.0f / 300.0f);
    for (int frame_ms : {16, 50}) {
        SCOPED_TRACE(frame_ms);
        CameraRun run("[duzezav]\r\nmotion_smoothing = 5\r\n", AtFrameMs(frame_ms));
        run.game().SetAxis(test::kForwardAxis, 0);
        // Passes covering 400 ms: 25 at 16 ms and 8 at 50 ms.
        const std::vector<float> steps = StepsOver(run, 400 / frame_ms);
        EXPECT_NEAR(steps.back() / kStandardStep, expected, 0.005f);
    }
}

TEST(MotionSettings, SmoothedRollRunsOutWhileTheMenuHasTheButtons) {
    // Roll is held for 30 passes, released, and the menu opened at once. While the menu has the
    // buttons, the eased roll must keep adding over half a degree, then stop changing.
    CameraRun run("[duzezav]\r\nmotion_smoothing = 2\r\n");
    run.game().Hold(kRollRight);
    run.Passes(30);
    run.game().Release(kRollRight);
    run.Press(test::kSettingsControl);
    ASSERT_TRUE(menu_open);
    const float at_open = duzezav_state.roll;
    run.Passes(60);
    EXPECT_GT(duzezav_state.roll, at_open + 0.5f) << "it eases out, not stopped dead";
    const float settled = duzezav_state.roll;
    run.Passes(30);
    EXPECT_EQ(duzezav_state.roll, settled) << "and comes to rest";
}

// One run's trace as comparable lines, with its game-time reads.
struct RunTrace {
    std::vector<std::string> lines;  // as trace.jsonl has them
    int clock_reads = 0;             // after the first pass, which starts the menu's clock
};

RunTrace TraceOf(sim::Scenario scenario, const std::string& out) {
    sim::Simulation simulation(std::move(scenario), out, QUORVEL_SCRIPT_PATH);
    simulation.RunAll();
    RunTrace run;
    for (const sim::TraceEntry& entry : simulation.game().trace) {
        run.lines.push_back(sim::TraceJson(entry).dump());
        // A bool added to an int: counts GetGameTimeMs calls from any frame after frame 0.
        run.clock_reads += entry.frame > 0 && entry.fn == "GetGameTimeMs";
    }
    return run;
}

TEST(MotionSettings, LeftAloneTheyChangeNoCallOfAFlight) {
    const std::string out = test::TestOutDir();
    const sim::Scenario fly = sim::LoadScenario(QUORVEL_SOURCE_DIR "/scenarios/fly.json");
    // The baseline: the flight with no settings file, which must read no game time.
    const RunTrace plain = TraceOf(fly, out + "/plain");
    EXPECT_EQ(plain.clock_reads, 0) << "no game time read by a flight with the menu closed";

    struct Case {
        const char* settings;
        bool same;
    };
    // Explicitly off settings give the same trace as no file; turning either one on changes the
    // trace and makes the flight read the clock.
    const Case cases[] = {
        {"[duzezav]\r\nmotion_smoothing = 0\r\nfollow_frame_time = false\r\n", true},
        {"[duzezav]\r\nmotion_smoothing = 1\r\n", false},
        {"[duzezav]\r\nfollow_frame_time = true\r\n", false},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        sim::Scenario scenario = fly;
        // Adds the case's text as the settings file of this run.
        scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini", c.settings);
        // Each case writes to its own output folder so runs do not overwrite each other.
        const RunTrace run = TraceOf(scenario, out + "/" + std::to_string(k++));
        // Traces compare line by line, in order and whole.
        EXPECT_EQ(run.lines == plain.lines, c.same);
        EXPECT_EQ(run.clock_reads == 0, c.same);
    }
}

// Smoothing to 10 by wrapping, Follow Frame Time on, a failed save and one
// that works; returns the file.
std::string ChangeAndSaveOnMotionPage() {
    CameraRun run;
    run.OpenPage(test::kMotionRow);
    EXPECT_STREQ(menu.title, "MOTION");
    EXPECT_EQ(std::vector<std::string>(menu.label, menu.label + menu.last_option + 1),
              (std::vector<std::string>{"Smoothing", "Follow Frame Time", "Save Settings to ini"}));
    // Two presses right take smoothing from 0 to 2; three presses left then go 1, 0 and round to
    // 10.
    run.Press(test::kMenuRight);
    run.Press(test::kMenuRight);
    EXPECT_EQ(motion_settings.smoothing, 2);
    EXPECT_STREQ(menu.message_text, "Adjusting Smoothing.");
    run.Press(test::kMenuLeft);
    run.Press(test::kMenuLeft);
    run.Press(test::kMenuLeft);
    EXPECT_EQ(motion_settings.smoothing, 10) << "wraps from 0 to 10";
    // Down to Follow Frame Time; accept turns it on, and its maximum stays 1.
    run.Press(test::kMenuDown);
    run.Press(test::kMenuAccept);
    EXPECT_TRUE(motion_settings.follow_frame_time);
    EXPECT_EQ(menu.int_max[1], 1);
    EXPECT_STREQ(menu.message_text, "Follow Frame Time: On");
    // Live, not saved until asked.
    EXPECT_EQ(run.SettingsFile().find("motion_smoothing"), std::string::npos);

    run.Press(test::kMenuDown);
    // A write limit of 0 makes the save fail. Only the first 36 characters, the message's fixed
    // prefix, are compared, since what follows varies.
    run.game().write_limit = 0;
    run.Press(test::kMenuAccept);
    EXPECT_EQ(std::strncmp(menu.message_text, "Quorvel: Unable to save config file ", 36), 0)
        << menu.message_text;
    // With the limit lifted, accepting again on the same row saves.
    run.game().write_limit.reset();
    run.Press(test::kMenuAccept);
    EXPECT_STREQ(menu.message_text, "Settings Saved to ini.");
    return run.SettingsFile();
}

TEST(MotionSettings, MotionPageChangesLiveAndSaves) {
    const std::string file = ChangeAndSaveOnMotionPage();
    // The saved file has both keys right after the height speed, in this order, with CRLF line
    // ends.
    EXPECT_NE(file.find("duzezav_height_speed = 0.000000\r\nmotion_smoothing = 10\r\n"
                        "follow_frame_time = true\r\n"),
              std::string::npos)
        << file;

    // Read back as saved.
    CameraRun next(file.c_str());
    // A new run started from the saved text reads both values back.
    EXPECT_EQ(motion_settings.smoothing, 10);
    EXPECT_TRUE(motion_settings.follow_frame_time);
}

}  // namespace
