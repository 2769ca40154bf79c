#include "camera/camera.h"
#include "pages/page_builder.h"
#include "pages/pages.h"
#include "runtime/game_controls.h"
#include "runtime/natives.h"

namespace {

// The ADJUST SPEED page's prompt shows the number one as its second control.
constexpr uint32_t kResetPromptSecondControl = 1;

void AppendSpeedOption(const char* label, float level) {
    const int32_t option = AppendOption(kFloat, label);
    menu.action[option] = AdjustSpeedAction;
    menu.float_value[option] = level;
    menu.float_min[option] = -100.0f;
    menu.float_max[option] = 100.0f;
    menu.int_value[option] = 0;  // decimals: whole steps of 1.0
    menu.notify_on_change[option] = true;
}

}  // namespace

void BuildAdjustSpeedPage(int32_t) {
    menu.title = "ADJUST SPEED";
    menu.page_frame_functions[menu.level] = AdjustSpeedFrame;
    AdjustSpeedFrame();
    AppendPagePrompt(kSpeedResetControl, kResetPromptSecondControl, "Reset Default");
    AppendSpeedOption("Movement", duzezav_settings.move_speed);
    AppendSpeedOption("Rotation", duzezav_settings.rotation_speed);
    AppendSpeedOption("Height", duzezav_settings.height_speed);
    const int32_t save = AppendOption(kAction, "Save Settings to ini");
    menu.action[save] = AdjustSpeedAction;
}

void AdjustSpeedFrame() {
    for (uint32_t control : kSilencedWhileTyping) BlockControl(0, control, false);
    if (!IsControlJustDown(kMenuControlGroup, kSpeedResetControl)) return;
    // The reset rebuilds this page, whose builder runs this function again in
    // the same frame, where the control still reads as just pressed: the time
    // of the last reset makes one press one reset.
    const int32_t now = GetGameTimeMs();
    if (now == menu.last_reset_time) return;
    menu.last_reset_time = now;
    ResetDefaultSpeeds();
}
