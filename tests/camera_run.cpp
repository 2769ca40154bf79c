/*
 * Drives the camera script through a simulated game for tests. The constructor resets the shared
 * global records, can add a settings file to the scenario, builds the game, runs one pass for the
 * settings load and sends the activation chord. Pass runs the script's frame, then advances the
 * game; Press, Chord and OpenPage stage input before passes, and the other helpers read the world
 * and the settings file back.
 */
#include "camera_run.h"

#include <fstream>
#include <iterator>

#include "camera/camera.h"
#include "camera/motion_filter.h"
#include "cinema/saved_views.h"
#include "game/output.h"
#include "menu/menu.h"
#include "runtime/script_main.h"
#include "settings/settings.h"

namespace test {

CameraRun::CameraRun(const char* settings_file, sim::Scenario scenario) {
    // Several tests may share a process: the records as a fresh load has them.
    SettingsDocument.Reset();
    duzezav_settings = DuzezavSettings{};
    duzezav_state = DuzezavState{};
    motion_settings = MotionSettings{};
    motion_filter = MotionFilter{};
    saved_views = SavedViews{};
    view_glide = ViewGlide{};
    // The file goes in at the path the settings load reads, so the first pass picks it up.
    if (settings_file != nullptr) {
        scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/quorvel.ini",
                                    settings_file);
    }
    game_ = std::make_unique<DirectGame>(scenario, TestOutDir());
    InitScriptState();
    Pass();  // settings load
    Chord();
    EXPECT_TRUE(duzezav_state.active);
}

CameraRun::~CameraRun() = default;

void CameraRun::Pass() {
    RunFramePass();
    game_->NextFrame();
}

void CameraRun::Passes(int n) {
    for (int k = 0; k < n; ++k) Pass();
}

void CameraRun::Press(uint32_t control) {
    game().Press(control);
    Pass();
}

void CameraRun::Chord() {
    game().Hold(kModifierControl);
    game().Press(kTriggerControl);
    Pass();
    // The modifier is released only after the pass, so that pass sees it held together with the
    // trigger.
    game().Release(kModifierControl);
}

void CameraRun::OpenPage(int row) {
    if (!menu_open) Press(kSettingsControl);
    ASSERT_TRUE(menu_open);
    ASSERT_EQ(menu.level, 0);
    for (int k = 0; k < row; ++k) Press(kMenuDown);
    Press(kMenuAccept);
    ASSERT_EQ(menu.level, 1);
}

const sim::Camera& CameraRun::Camera() {
    const auto& cameras = game().world().cameras;
    EXPECT_EQ(cameras.size(), 1u);
    // With no camera the failed EXPECT is recorded and a static default is returned, so the
    // reference stays valid.
    static const sim::Camera kNone{};
    return cameras.empty() ? kNone : cameras.begin()->second;
}

std::string CameraRun::SettingsFile() {
    std::ifstream in(sim::SettingsFilePath(game()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int CameraRun::Notifications(const std::string& text) {
    int count = 0;
    for (const auto& n : game().world().notifications) count += n.text == text;
    return count;
}

}  // namespace test
