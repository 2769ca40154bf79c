// Every game control the script uses, each hash written once and named by its
// role. Where the camera and the menu read the same control, the menu's name is
// written as the camera's, so the sharing shows here. The blocked, claimed and
// legend lists are built from these names.
#pragma once

#include <cstdint>

#include "runtime/natives.h"

// The camera and the menu read every control in this group.
inline constexpr int32_t kCameraControlGroup = 2;
inline constexpr int32_t kMenuControlGroup = 2;

// The camera's on/off chord: hold the modifier and press the trigger.
inline constexpr uint32_t kChordModifier = 0x6DB8C62Fu;
inline constexpr uint32_t kChordTrigger = 0xE885EF16u;

// Buttons of a running camera.
inline constexpr uint32_t kExitControl = 0x308588E6u;
inline constexpr uint32_t kHudControl = 0x7C0162C0u;
inline constexpr uint32_t kZoomInControl = 0x6319DB71u;
inline constexpr uint32_t kZoomOutControl = 0x05CA7C52u;
inline constexpr uint32_t kRollLeftControl = 0xA65EBAB4u;
inline constexpr uint32_t kRollRightControl = 0xDEB34313u;
inline constexpr uint32_t kResetControl = 0x7DA48D2Au;
inline constexpr uint32_t kBordersControl = 0x43CDA5B0u;
inline constexpr uint32_t kSettingsControl = 0x171910DCu;

// Pace buttons of the motion step; slow is the chord's trigger as well.
inline constexpr uint32_t kSlowControl = kChordTrigger;
inline constexpr uint32_t kFastControl = 0x17BEC168u;

// Analogue controls of the motion step: 127 at rest, 0 to 254 at full deflection.
inline constexpr uint32_t kLateralControl = 0x4D8FB4C1u;
inline constexpr uint32_t kForwardBackControl = 0xFDA83190u;
inline constexpr uint32_t kTurnControl = 0xA987235Fu;
inline constexpr uint32_t kLookControl = 0xD2047988u;
inline constexpr uint32_t kLowerControl = 0x51104035u;
inline constexpr uint32_t kRaiseControl = 0x6FED71BCu;

// The menu's controls.
inline constexpr uint32_t kControlDown = kZoomOutControl;
inline constexpr uint32_t kControlUp = kZoomInControl;
inline constexpr uint32_t kControlLeft = kRollLeftControl;
inline constexpr uint32_t kControlRight = kRollRightControl;
inline constexpr uint32_t kControlAccept = 0x43DBF61Fu;
inline constexpr uint32_t kControlBack = kExitControl;
inline constexpr uint32_t kControlKeyboard = 0xFBD7B3E6u;
inline constexpr uint32_t kControlSlower = kSlowControl;
inline constexpr uint32_t kControlFaster = kFastControl;
// The ADJUST SPEED page's reset, pressed alone.
inline constexpr uint32_t kSpeedResetControl = kChordModifier;

// Shown in the prompt bar but read by nobody: the legend's "Roll" and "Field
// of View" and the menu's step and change prompts name these instead of the
// controls that act.
inline constexpr uint32_t kShownStepSlower = 0xCBD5B26Eu;
inline constexpr uint32_t kShownStepFaster = 0x110AD1D2u;
inline constexpr uint32_t kShownDecrease = 0xAD7FCC5Bu;
inline constexpr uint32_t kShownIncrease = 0x65F9EC5Bu;
inline constexpr uint32_t kShownZoomIn = 0x911CB09Eu;
inline constexpr uint32_t kShownZoomOut = 0x4403F97Fu;

// The game's own actions, which the script only silences while it has the
// player's hands (the camera flying, the menu open, a value being typed); it
// gives them no meaning of its own, so they are numbered in the order they are
// first silenced.
inline constexpr uint32_t kGameAction1 = 0xD9D0E1C0u;
inline constexpr uint32_t kGameAction2 = 0xCEFD9220u;
inline constexpr uint32_t kGameAction3 = 0x07CE1E61u;
inline constexpr uint32_t kGameAction4 = 0xF84FA74Fu;
inline constexpr uint32_t kGameAction5 = 0xB2F377E8u;
inline constexpr uint32_t kGameAction6 = 0xB5EEEFB7u;
inline constexpr uint32_t kGameAction7 = 0x2277FAE9u;
inline constexpr uint32_t kGameAction8 = 0x24978A28u;
inline constexpr uint32_t kGameAction9 = 0xDB096B85u;
inline constexpr uint32_t kGameAction10 = 0xDE794E3Eu;
inline constexpr uint32_t kGameAction11 = 0x750C8010u;
inline constexpr uint32_t kGameAction12 = 0xAC4BD4F1u;
inline constexpr uint32_t kGameAction13 = 0x4CC0E2FEu;
inline constexpr uint32_t kGameAction14 = 0x734C6E39u;
inline constexpr uint32_t kGameAction15 = 0xF3830D8Eu;
inline constexpr uint32_t kGameAction16 = 0x0283C582u;
inline constexpr uint32_t kGameAction17 = 0x972F8D1Eu;
inline constexpr uint32_t kGameAction18 = 0x41AC83D1u;
inline constexpr uint32_t kGameAction19 = 0x399C6619u;
inline constexpr uint32_t kGameAction20 = 0x80F28E95u;
inline constexpr uint32_t kGameAction21 = 0xE2B557A3u;
inline constexpr uint32_t kGameAction22 = 0x5966D52Au;
inline constexpr uint32_t kGameAction23 = 0xE6360A8Eu;
inline constexpr uint32_t kGameAction24 = 0xC1989F95u;
inline constexpr uint32_t kGameAction25 = 0xCF8A4ECAu;
inline constexpr uint32_t kGameAction26 = 0x0F39B3D4u;
inline constexpr uint32_t kGameAction27 = 0xB238FE0Bu;
inline constexpr uint32_t kGameAction28 = 0xE7EB9185u;
inline constexpr uint32_t kGameAction29 = 0xA95E1468u;
inline constexpr uint32_t kGameAction30 = 0xE4D2CE1Du;

// Silenced, in group 0, while a value can be typed: on an editable option and
// on the ADJUST SPEED page.
inline constexpr uint32_t kSilencedWhileTyping[] = {kGameAction1, kGameAction30};

// A game action silenced in a control group.
struct BlockedControl {
    int32_t group;
    uint32_t control;
};

// A button counts even while the game blocks it.
inline bool Held(int32_t group, uint32_t control) {
    return IsControlHeld(group, control) || IsBlockedControlHeld(group, control);
}
inline bool Pressed(int32_t group, uint32_t control) {
    return IsControlJustDown(group, control) || IsBlockedControlJustDown(group, control);
}
