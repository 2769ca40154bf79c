// A run of the frame loop with the free camera on, for tests of what the
// player does with it: settings file in, controls held and pressed, the menu
// walked, the camera and the file looked at.
#pragma once

#include <memory>
#include <string>

#include "test_support.h"

namespace test {

inline constexpr uint32_t kModifierControl = 0x6DB8C62Fu;
inline constexpr uint32_t kTriggerControl = 0xE885EF16u;
inline constexpr uint32_t kSettingsControl = 0x171910DCu;
inline constexpr uint32_t kMenuUp = 0x6319DB71u;
inline constexpr uint32_t kMenuDown = 0x05CA7C52u;
inline constexpr uint32_t kMenuLeft = 0xA65EBAB4u;
inline constexpr uint32_t kMenuRight = 0xDEB34313u;
inline constexpr uint32_t kMenuAccept = 0x43DBF61Fu;
inline constexpr uint32_t kMenuBack = 0x308588E6u;
inline constexpr uint32_t kLateralAxis = 0x4D8FB4C1u;
inline constexpr uint32_t kForwardAxis = 0xFDA83190u;
inline constexpr uint32_t kTurnAxis = 0xA987235Fu;

// Rows of the main page.
inline constexpr int kSavedViewsRow = 4;
inline constexpr int kMotionRow = 5;

class CameraRun {
  public:
    // The script as freshly loaded, against the scenario's game with the
    // settings file in its Documents folder (none: the default one is
    // written); the first pass loads the settings and the next starts the camera.
    explicit CameraRun(const char* settings_file = nullptr, sim::Scenario scenario = {});
    ~CameraRun();

    sim::Game& game() { return game_->game(); }
    // One pass of the frame loop, then on to the next frame.
    void Pass();
    void Passes(int n);
    // The control down for one pass.
    void Press(uint32_t control);
    // The on/off chord, in one pass.
    void Chord();
    // Opens the menu and enters the main page's row.
    void OpenPage(int row);
    // The game's one camera; fails the test when there is none.
    const sim::Camera& Camera();
    std::string SettingsFile();
    int Notifications(const std::string& text);

  private:
    std::unique_ptr<DirectGame> game_;
};

}  // namespace test
