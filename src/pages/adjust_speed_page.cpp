#include "camera/camera.h"
#include "pages/page_builder.h"
#include "pages/pages.h"
#include "runtime/natives.h"

namespace {

// The reset control; also the modifier of the camera's on/off chord.
constexpr uint32_t kResetControl = 0x6DB8C62Fu;
// The ADJUST SPEED page's prompt shows the number one as its second control.
constexpr uint32_t kResetPromptSecondControl = 1;

// The game time of the frame in which the last reset ran. The reset rebuilds
// this page, whose builder runs the frame function again in the same frame,
// where the control still reads as just pressed: one press, one reset.
int32_t last_reset_time = -1;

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
    AppendPagePrompt(kResetControl, kResetPromptSecondControl, "Reset Default");
    AppendSpeedOption("Movement", duzezav_settings.move_speed);
    AppendSpeedOption("Rotation", duzezav_settings.rotation_speed);
    AppendSpeedOption("Height", duzezav_settings.height_speed);
    const int32_t save = AppendOption(kAction, "Save Settings to ini");
    menu.action[save] = AdjustSpeedAction;
}

void AdjustSpeedFrame() {
    BlockControl(0, 0xD9D0E1C0u, false);
    BlockControl(0, 0xE4D2CE1Du, false);
    if (!IsControlJustDown(2, kResetControl)) return;
    const int32_t now = GetGameTimeMs();
    if (now == last_reset_time) return;
    last_reset_time = now;
    ResetDefaultSpeeds();
}
