// Saved views as a player uses them: stored from the running camera, flown
// away from and gone back to, at once and gliding, kept in the settings file
// for the next run, deleted, and every refusal.
#include "cinema/saved_views.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera_run.h"
#include "menu/menu.h"

namespace {

using test::CameraRun;
using test::kMenuAccept;
using test::kMenuDown;
using test::kMenuLeft;
using test::kMenuRight;
using test::kMenuUp;

// Rows of the SAVED VIEWS page.
constexpr int kGoToRow = 1;
// The rows as the page lists them: 0 is the View slot selector, 1 Go To View, 2 Store Current
// View, 3 Delete View and 4 Glide Time.
constexpr int kStoreRow = 2;
constexpr int kDeleteRow = 3;

// Opens SAVED VIEWS, selects the slot (1 to 9) and highlights the row.
void SelectOnPage(CameraRun& run, int slot, int row) {
    // This relies on the page opening on slot 1 and row 0. Each Right moves one slot on, and each
    // Down moves one row down.
    run.OpenPage(test::kSavedViewsRow);
    ASSERT_STREQ(menu.title, "SAVED VIEWS");
    for (int k = 1; k < slot; ++k) run.Press(kMenuRight);
    for (int k = 0; k < row; ++k) run.Press(kMenuDown);
}

std::vector<float> CameraPoseOf(const sim::Camera& camera) {
    // Both helpers list position, then pitch, roll, heading and field of view in the same order,
    // so a camera and a stored pose compare as vectors.
    return {camera.position.x, camera.position.y, camera.position.z, camera.rotation.x,
            camera.rotation.y, camera.rotation.z, camera.fov};
}

std::vector<float> PoseValues(const CameraPose& pose) {
    return {pose.x, pose.y, pose.z, pose.pitch, pose.roll, pose.heading, pose.field_of_view};
}

// Flies forward and turns for a while, then lets go.
void FlyAway(CameraRun& run) {
    // Forward at 0 and turn at 40 are held for 20 passes. Setting both axes to 127 is the letting
    // go.
    run.game().SetAxis(test::kForwardAxis, 0);
    run.game().SetAxis(test::kTurnAxis, 40);
    run.Passes(20);
    run.game().SetAxis(test::kForwardAxis, 127);
    run.game().SetAxis(test::kTurnAxis, 127);
    run.Pass();
}

TEST(SavedViews, StoreFlyAwayAndGoBackAtOnce) {
    CameraRun run;
    run.OpenPage(test::kSavedViewsRow);
    // The page lists exactly these five rows. The selector text shows the slot number and whether
    // it is saved, and the glide time starts at 0.
    EXPECT_EQ(std::vector<std::string>(menu.label, menu.label + menu.last_option + 1),
              (std::vector<std::string>{"View", "Go To View", "Store Current View", "Delete View",
                                        "Glide Time"}));
    EXPECT_STREQ(menu.text[0], "1 - empty");
    EXPECT_EQ(menu.float_value[4], 0.0f);
    run.Press(kMenuRight);
    run.Press(kMenuRight);
    EXPECT_STREQ(menu.text[0], "3 - empty");

    FlyAway(run);  // somewhere other than the start
    // The pose is taken before Store is pressed, since storing must copy exactly where the camera
    // was.
    const std::vector<float> stored = CameraPoseOf(run.Camera());
    // Two Downs from the View row reach Store Current View.
    run.Press(kMenuDown);
    run.Press(kMenuDown);
    run.Press(kMenuAccept);
    EXPECT_STREQ(menu.message_text, "View 3 stored.");
    EXPECT_STREQ(menu.text[0], "3 - saved");
    ASSERT_TRUE(saved_views.saved[2]);
    EXPECT_EQ(PoseValues(saved_views.poses[2]), stored);
    char line[160];
    ASSERT_TRUE(FormatPose(saved_views.poses[2], line, sizeof line));
    const std::string file = run.SettingsFile();
    // The file keeps CRLF line ends. The slot line holds FormatPose's text, and glide_time is
    // rewritten with six decimals.
    EXPECT_NE(file.find("[views]\r\nv3 = " + std::string(line) + "\r\nglide_time = 0.000000\r\n"),
              std::string::npos)
        << file;

    FlyAway(run);
    EXPECT_NE(CameraPoseOf(run.Camera()), stored);
    // One Up from Store lands on Go To View.
    run.Press(kMenuUp);  // "Go To View"
    run.Press(kMenuAccept);
    EXPECT_STREQ(menu.message_text, "At View 3.");
    // With a glide time of 0 the camera jumps at once, and no glide starts.
    EXPECT_FALSE(view_glide.running);
    EXPECT_EQ(CameraPoseOf(run.Camera()), stored);
    // With no axis moved, three more passes leave the pose exactly as stored.
    run.Passes(3);  // at rest, the controls keep it there
    EXPECT_EQ(CameraPoseOf(run.Camera()), stored);
}

// The camera starts at heading -170 and goes to 170. The short way is 20 degrees across ±180
// rather than 340 the long way round.
TEST(SavedViews, GlideOfOneSecondEasesAcrossTheShorterWayAndArrives) {
    sim::Scenario scenario = test::ScenarioFrom(
        R"({"world": {"view": {"position": [0, 0, 100], "rotation": [0, 0, -170]}}})");
    CameraRun run("[views]\r\nv2 = 30 -40 160 -20 10 170 30\r\nglide_time = 1.0\r\n", scenario);
    SelectOnPage(run, 2, kGoToRow);
    EXPECT_STREQ(menu.text[0], "2 - saved");
    EXPECT_FLOAT_EQ(menu.float_value[4], 1.0f);
    const sim::Vec3 start = run.Camera().position;
    // way is the straight-line distance to the view, so each "gone" value is the fraction of that
    // distance covered.
    const float way = std::hypot(30.0f - start.x, -40.0f - start.y, 160.0f - start.z);

    run.Press(kMenuAccept);
    EXPECT_STREQ(menu.message_text, "Gliding to View 2.");
    EXPECT_TRUE(view_glide.running);
    std::vector<float> gone;  // share of the way gone after each pass
    std::vector<float> headings;
    // 35 passes give room beyond the 31 the one-second glide needs.
    for (int k = 0; k < 35; ++k) {
        run.Pass();
        const sim::Vec3 p = run.Camera().position;
        gone.push_back(1.0f - std::hypot(30.0f - p.x, -40.0f - p.y, 160.0f - p.z) / way);
        headings.push_back(run.Camera().rotation.z);
    }
    // 33 ms passes: 1000 ms is gone after the 31st pass of the glide.
    EXPECT_LT(gone[0], 0.01f) << "eased in: the first pass moves little";
    // Index 14 is after 15 passes, about 495 ms, or near half of the glide's time.
    EXPECT_NEAR(gone[14], 0.5f, 0.05f) << "about half way at half the time";
    // Index 29 is after 30 passes, 990 ms, with under 1% of the way left.
    EXPECT_GT(gone[29], 0.99f) << "eased out";
    for (size_t k = 1; k < gone.size(); ++k) EXPECT_GE(gone[k], gone[k - 1]) << k;
    // Every heading on the way has a magnitude of at least 170, so the turn never swings through
    // 0.
    for (float heading : headings) EXPECT_GE(std::fabs(heading), 170.0f) << "across the back";
    EXPECT_FALSE(view_glide.running);
    EXPECT_EQ(CameraPoseOf(run.Camera()),
              (std::vector<float>{30.0f, -40.0f, 160.0f, -20.0f, 10.0f, 170.0f, 30.0f}));
    // The player rides along above the camera, as in flight.
    EXPECT_FLOAT_EQ(run.game().world().character.position.z, 210.0f);
}

TEST(SavedViews, TheNextRunLoadsTheFileAndGoesThere) {
    std::string file;
    std::vector<float> stored;
    {
        CameraRun first;
        FlyAway(first);
        SelectOnPage(first, 5, kStoreRow);
        first.Press(kMenuAccept);
        EXPECT_STREQ(menu.message_text, "View 5 stored.");
        stored = CameraPoseOf(first.Camera());
        file = first.SettingsFile();
    }
    CameraRun second(file.c_str());
    // The second run must start elsewhere, or going to the view would prove nothing.
    EXPECT_NE(CameraPoseOf(second.Camera()), stored);
    SelectOnPage(second, 5, kGoToRow);
    EXPECT_STREQ(menu.text[0], "5 - saved");
    second.Press(kMenuAccept);
    // As the file keeps it: six decimals.
    const std::vector<float> there = CameraPoseOf(second.Camera());
    ASSERT_EQ(there.size(), stored.size());
    // The file keeps six decimals, so the pose reloaded from it may differ from the flown pose by
    // less than 1e-5.
    for (size_t k = 0; k < there.size(); ++k) EXPECT_NEAR(there[k], stored[k], 1e-5f) << k;
}

TEST(SavedViews, DeleteEmptiesTheSlotInTheFile) {
    CameraRun run("[views]\r\nv3 = 1 2 3 4 5 6 70\r\nv4 = 7 8 9 0 0 0 50\r\nglide_time = 2.5\r\n");
    SelectOnPage(run, 3, kDeleteRow);
    run.Press(kMenuAccept);
    EXPECT_STREQ(menu.message_text, "View 3 deleted.");
    EXPECT_STREQ(menu.text[0], "3 - empty");
    EXPECT_FALSE(saved_views.saved[2]);
    const std::string file = run.SettingsFile();
    EXPECT_EQ(file.find("v3 ="), std::string::npos) << file;
    // Slot 4's line is untouched, and glide_time is written back in six-decimal form.
    EXPECT_NE(file.find("v4 = 7 8 9 0 0 0 50\r\nglide_time = 2.500000\r\n"), std::string::npos)
        << file;
}

TEST(SavedViews, RefusalsChangeNothing) {
    struct Case {
        const char* name;
        int slot;
        int row;
        bool stop_camera;
        const char* message;
    };
    // Each case uses a fresh run whose file holds only slot 4, so each refusal is judged on the
    // same starting state.
    const Case cases[] = {
        {"go to with the camera off", 4, kGoToRow, true, "Start the camera first."},
        {"store with the camera off", 4, kStoreRow, true, "Start the camera first."},
        {"go to an empty view", 3, kGoToRow, false, "View 3 is empty."},
        {"delete an empty view", 3, kDeleteRow, false, "View 3 is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraRun run("[views]\r\nv4 = 1 2 3 4 5 6 70\r\n");
        SelectOnPage(run, c.slot, c.row);
        // The chord is read with the menu open: the menu outlives the camera.
        if (c.stop_camera) run.Chord();
        ASSERT_EQ(duzezav_state.active, !c.stop_camera);
        const std::string file = run.SettingsFile();
        const size_t sounds = run.game().world().sounds.size();
        run.Press(kMenuAccept);
        EXPECT_STREQ(menu.message_text, c.message);
        // The accept's own sound, then the refusal's.
        ASSERT_EQ(run.game().world().sounds.size(), sounds + 2);
        EXPECT_EQ(run.game().world().sounds.back().name, "NAV_ERROR");
        EXPECT_EQ(run.SettingsFile(), file);
        EXPECT_FALSE(view_glide.running);
        // Slot 4 (index 3) keeps its pose and slot 3 (index 2) stays empty, whatever was refused.
        EXPECT_TRUE(saved_views.saved[3]);
        EXPECT_FLOAT_EQ(saved_views.poses[3].field_of_view, 70.0f);
        EXPECT_FALSE(saved_views.saved[2]);
    }
}

TEST(SavedViews, UnreadableLinesAreReportedAndKeptTheRestLoads) {
    struct Case {
        const char* file;
        const char* report;  // null: none
        bool saved[kViewSlots];
        float glide_time;
    };
    // First case: v1 has three numbers and v4 a NaN, so 2 lines are unread; v9 is held to the
    // limits; a glide time of 25 drops to 10. Second case: an empty v6 is the one report, and
    // "soon" leaves the glide time at 0. Third case: capitals in the section and key still load,
    // and -3 becomes 0.
    const Case cases[] = {
        {"[views]\r\nv1 = 1 2 3\r\nv2 = 10 20 30 0 0 0 50\r\nv4 = nan 0 0 0 0 0 50\r\n"
         "v9 = 0 0 0 120 -60 190 200\r\nglide_time = 25\r\n",
         "Views: 2 views could not be read.",
         {false, true, false, false, false, false, false, false, true},
         10.0f},
        {"[views]\r\nv6 =\r\nglide_time = soon\r\n", "Views: 1 view could not be read.", {}, 0.0f},
        {"[Views]\r\nV7 = 1 2 3 4 5 6 7\r\nglide_time = -3\r\n",
         nullptr,
         {false, false, false, false, false, false, true, false, false},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CameraRun run(c.file);
        // Without an expected report, the count of the one-view message must be zero.
        EXPECT_EQ(run.Notifications(c.report ? c.report : "Views: 1 view could not be read."),
                  c.report ? 1 : 0);
        for (int slot = 0; slot < kViewSlots; ++slot) {
            EXPECT_EQ(saved_views.saved[slot], c.saved[slot]) << slot;
        }
        EXPECT_EQ(saved_views.glide_time, c.glide_time);
    }
    // Out of range: held to the limits, as in flight.
    EXPECT_EQ(PoseValues(saved_views.poses[6]), (std::vector<float>{1, 2, 3, 4, 5, 6, 11.5f}));

    // Storing another view keeps the unread lines as the player wrote them.
    CameraRun run(cases[0].file);
    SelectOnPage(run, 5, kStoreRow);
    run.Press(kMenuAccept);
    const std::string file = run.SettingsFile();
    EXPECT_NE(file.find("v1 = 1 2 3\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("v4 = nan 0 0 0 0 0 50\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("v5 = "), std::string::npos) << file;
    EXPECT_STREQ(menu.text[0], "5 - saved");
    // The v9 line was held: pitch 120 to 90, heading 190 wrapped to -170.
    EXPECT_FLOAT_EQ(saved_views.poses[8].pitch, 90.0f);
    EXPECT_FLOAT_EQ(saved_views.poses[8].heading, -170.0f);
}

TEST(SavedViews, AFailedSaveIsNotShownAsStoredAndTheViewIsKept) {
    CameraRun run;
    SelectOnPage(run, 2, kStoreRow);
    // A write limit of 0 makes the settings write fail.
    run.game().write_limit = 0;
    run.Press(kMenuAccept);
    // Only the fixed prefix is compared, because the message continues past it.
    EXPECT_EQ(std::strncmp(menu.message_text, "Quorvel: Unable to save config file ", 36), 0)
        << menu.message_text;
    EXPECT_TRUE(saved_views.saved[1]) << "the view stays for this run";
    EXPECT_STREQ(menu.text[0], "2 - saved");
    EXPECT_EQ(run.SettingsFile().find("v2 ="), std::string::npos);

    // The next save that works writes it with the rest.
    run.game().write_limit.reset();
    // From slot 2's Store row: two Ups to the selector, Right to slot 3, then two Downs back to
    // Store.
    run.Press(kMenuUp);
    run.Press(kMenuUp);
    run.Press(kMenuRight);
    run.Press(kMenuDown);
    run.Press(kMenuDown);
    run.Press(kMenuAccept);
    EXPECT_STREQ(menu.message_text, "View 3 stored.");
    const std::string file = run.SettingsFile();
    // The save for slot 3 also writes slot 2, which was kept in memory from the failed save.
    EXPECT_NE(file.find("v2 = "), std::string::npos) << file;
    EXPECT_NE(file.find("v3 = "), std::string::npos) << file;
}

TEST(SavedViews, GlideTimeStepsByATenthAndWraps) {
    CameraRun run;
    SelectOnPage(run, 1, 4);
    // Each Right adds 0.1 to the glide time.
    run.Press(kMenuRight);
    EXPECT_FLOAT_EQ(saved_views.glide_time, 0.1f);
    EXPECT_STREQ(menu.message_text, "Adjusting Glide Time.");
    run.Press(kMenuLeft);
    // From 0.1, one Left reaches 0, and the next wraps to the top of 10.
    run.Press(kMenuLeft);
    EXPECT_FLOAT_EQ(saved_views.glide_time, 10.0f);
    // Saved with the views.
    run.Press(kMenuUp);
    run.Press(kMenuUp);
    run.Press(kMenuAccept);  // Store Current View
    EXPECT_NE(run.SettingsFile().find("glide_time = 10.000000\r\n"), std::string::npos);
}

TEST(SavedViews, ARestartEndsAGlide) {
    // The view is far away and the glide lasts five seconds, so it is still running after five
    // passes.
    CameraRun run("[views]\r\nv1 = 500 500 500 0 0 0 50\r\nglide_time = 5\r\n");
    SelectOnPage(run, 1, kGoToRow);
    run.Press(kMenuAccept);
    ASSERT_TRUE(view_glide.running);
    run.Passes(5);
    run.Chord();  // off
    // The restart must end the glide. Otherwise the camera would keep moving toward the view from
    // the game's position.
    run.Chord();  // on again, at the game's view
    EXPECT_FALSE(view_glide.running);
    const sim::Vec3 at_start = run.Camera().position;
    run.Passes(5);
    // Five more passes with no input leave x and z where the restart put them.
    EXPECT_EQ(run.Camera().position.x, at_start.x);
    EXPECT_EQ(run.Camera().position.z, at_start.z);
}

}  // namespace
