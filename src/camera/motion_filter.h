// Smooth flight and speed that follows the frame rate: the camera's per-frame
// steps eased through an exponential filter and scaled by the frame's game
// time. Pure: the game time is handed in.
#pragma once

#include <cstdint>

// The flight's feel, kept in the settings file beside the speed levels.
struct MotionSettings {
    int32_t smoothing;       // 0: each step follows its control at once; n: time constant n x 60 ms
    bool follow_frame_time;  // steps scaled by the frame's game time
};
inline constexpr int32_t kMaxSmoothing = 10;

// The steps that are eased: the six deflections of the motion step, then the
// roll and zoom steps of the buttons.
enum MotionChannel : int32_t {
    kLateralChannel,
    kForwardChannel,
    kTurnChannel,
    kLookChannel,
    kLowerChannel,
    kRaiseChannel,
    kRollChannel,
    kZoomChannel,
    kMotionChannelCount,
};

// What the filter carries from one pass to the next, and this pass's factors.
struct MotionFilter {
    bool timed;          // this pass reads game time; false: steps pass unchanged
    bool has_last_time;  // last_time belongs to the pass before
    int32_t last_time;
    float scale;   // this pass's step as a share of a standard step
    float retain;  // share of the last eased step kept in this pass
    float steps[kMotionChannelCount];
};

extern MotionSettings motion_settings;
extern MotionFilter motion_filter;

// One standard step: a frame at 30 frames a second.
inline constexpr float kStandardFrameMs = 33.333f;

// Game time since the last pass, held to 0..100 ms; one standard step when
// there is no last pass.
float ElapsedSinceLastPass(bool has_last_time, int32_t last_time, int32_t now);
// e^(-elapsed / (smoothing x 60 ms)); 0 (nothing kept) for smoothing 0.
float SmoothingRetain(int32_t smoothing, float elapsed_ms);
// Starts a timed pass at game time now: this pass's scale and retain.
void BeginTimedPass(MotionFilter& filter, const MotionSettings& settings, int32_t now);
// Forgets the eased steps and the last pass: the next timed pass starts afresh.
void ResetMotionFilter(MotionFilter& filter);
// A channel's step this pass: eased toward the control's step, then scaled.
// Unchanged when the pass is not timed.
float FilterStep(MotionFilter& filter, MotionChannel channel, float step);
