// The game controls the free camera reads, all in control group 2.
#pragma once

#include <cstdint>

inline constexpr int32_t kCameraControlGroup = 2;

// On/off chord: hold the modifier and press the trigger.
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
