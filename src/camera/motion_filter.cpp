// The easing and scaling of the camera's steps. 32-bit float arithmetic in a
// fixed order, as in the motion step.
#include "camera/motion_filter.h"

namespace {

constexpr float kMaxElapsedMs = 100.0f;
constexpr float kSmoothingUnitMs = 60.0f;
// An eased step this close to its control's step differs by nothing the game
// can show; it takes the control's step instead of nearing it for ever.
constexpr float kCloseEnough = 1e-6f;

// e^x for x in -2..0: the series of x/4 squared twice. The same operations on
// every build, where the math libraries' exp may differ in the last bit.
float ExpOfSmall(float x) {
    const float y = x / 4.0f;
    const float e =
        1.0f +
        y * (1.0f +
             y / 2.0f *
                 (1.0f + y / 3.0f * (1.0f + y / 4.0f * (1.0f + y / 5.0f * (1.0f + y / 6.0f)))));
    const float squared = e * e;
    return squared * squared;
}

}  // namespace

float ElapsedSinceLastPass(bool has_last_time, int32_t last_time, int32_t now) {
    if (!has_last_time) return kStandardFrameMs;
    // Unsigned, so a clock that wraps still gives the short way round.
    const int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(last_time));
    if (elapsed < 0) return 0.0f;
    const float ms = static_cast<float>(elapsed);
    return ms > kMaxElapsedMs ? kMaxElapsedMs : ms;
}

float SmoothingRetain(int32_t smoothing, float elapsed_ms) {
    if (smoothing <= 0) return 0.0f;
    const float time_constant = static_cast<float>(smoothing) * kSmoothingUnitMs;
    return ExpOfSmall(-(elapsed_ms / time_constant));
}

void BeginTimedPass(MotionFilter& filter, const MotionSettings& settings, int32_t now) {
    const float elapsed = ElapsedSinceLastPass(filter.has_last_time, filter.last_time, now);
    filter.timed = true;
    filter.has_last_time = true;
    filter.last_time = now;
    filter.scale = settings.follow_frame_time ? elapsed / kStandardFrameMs : 1.0f;
    filter.retain = SmoothingRetain(settings.smoothing, elapsed);
}

void ResetMotionFilter(MotionFilter& filter) {
    filter = MotionFilter{};
}

float FilterStep(MotionFilter& filter, MotionChannel channel, float step) {
    if (!filter.timed) return step;
    float eased = step;
    if (filter.retain > 0.0f) {
        const float gap = (filter.steps[channel] - step) * filter.retain;
        eased = gap < kCloseEnough && gap > -kCloseEnough ? step : step + gap;
    }
    filter.steps[channel] = eased;
    return eased * filter.scale;
}
