// The easing and frame-time scaling of the camera's steps, with game time
// handed in.
#include "camera/motion_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(MotionFilter, ElapsedTimeIsHeldToAHundredMilliseconds) {
    struct Case {
        const char* name;
        bool has_last;
        int32_t last, now;
        float expected;
    };
    const Case cases[] = {
        {"no last pass: one standard step", false, 0, 5000, 33.333f},
        {"16 ms", true, 100000, 100016, 16.0f},
        {"50 ms", true, 100000, 100050, 50.0f},
        {"a long pause", true, 100000, 104000, 100.0f},
        {"the same time", true, 100000, 100000, 0.0f},
        {"a clock that went back", true, 100000, 99000, 0.0f},
        {"a clock that wrapped", true, INT32_MAX - 5, INT32_MIN + 10, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ElapsedSinceLastPass(c.has_last, c.last, c.now), c.expected);
    }
}

TEST(MotionFilter, RetainFollowsTheExponentialOfTheTimeConstant) {
    EXPECT_EQ(SmoothingRetain(0, 33.0f), 0.0f);
    for (int32_t smoothing = 1; smoothing <= kMaxSmoothing; ++smoothing) {
        for (int ms = 0; ms <= 100; ++ms) {
            const double expected = std::exp(-ms / (smoothing * 60.0));
            EXPECT_NEAR(SmoothingRetain(smoothing, static_cast<float>(ms)), expected, 2e-6)
                << smoothing << " " << ms;
        }
    }
}

// Steps of the control through the filter at a frame rate; returns the eased
// step once `total_ms` of game time have gone by.
float EasedAfter(int32_t smoothing, int32_t frame_ms, int32_t total_ms, float step) {
    MotionFilter filter{};
    const MotionSettings settings{smoothing, false};
    // The first pass after switching on counts a standard step; start from a
    // pass at rest so every later pass counts its own time.
    int32_t now = 100000;
    BeginTimedPass(filter, settings, now);
    FilterStep(filter, kForwardChannel, 0.0f);
    float eased = 0.0f;
    for (int32_t t = 0; t < total_ms; t += frame_ms) {
        now += frame_ms;
        BeginTimedPass(filter, settings, now);
        eased = FilterStep(filter, kForwardChannel, step);
    }
    return eased;
}

TEST(MotionFilter, EasingTakesTheSameTimeAtEveryFrameRate) {
    // Smoothing 5 is a time constant of 300 ms: after 400 ms, 1 - e^(-4/3) of the way.
    const float expected = 1.0f - std::exp(-400.0f / 300.0f);
    for (int32_t frame_ms : {8, 16, 25, 40, 50}) {
        SCOPED_TRACE(frame_ms);
        EXPECT_NEAR(EasedAfter(5, frame_ms, 400, 1.0f), expected, 1e-4f);
    }
    // A steady control is reached exactly, not only nearly.
    EXPECT_EQ(EasedAfter(1, 33, 5000, 0.25f), 0.25f);
}

TEST(MotionFilter, ReleaseFallsOffAndComesToRest) {
    MotionFilter filter{};
    const MotionSettings settings{3, false};
    int32_t now = 100000;
    for (int k = 0; k < 200; ++k, now += 33) {
        BeginTimedPass(filter, settings, now);
        FilterStep(filter, kRollChannel, -0.5f);
    }
    float previous = -0.5f;
    int passes = 0;
    for (; passes < 1000; ++passes, now += 33) {
        BeginTimedPass(filter, settings, now);
        const float eased = FilterStep(filter, kRollChannel, 0.0f);
        EXPECT_GT(eased, previous) << passes;
        EXPECT_LE(eased - previous, 0.5f * 0.2f) << "no jump toward zero at pass " << passes;
        previous = eased;
        if (eased == 0.0f) break;
    }
    EXPECT_EQ(previous, 0.0f) << "an eased step ends at rest";
    EXPECT_GT(passes, 10);
}

TEST(MotionFilter, FrameTimeScalesEachStepAndOnlyWhenTimed) {
    MotionFilter filter{};
    EXPECT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f) << "an untimed pass passes it through";

    const MotionSettings settings{0, true};
    BeginTimedPass(filter, settings, 100000);
    EXPECT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f) << "the first pass: a standard step";
    BeginTimedPass(filter, settings, 100016);
    EXPECT_FLOAT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f * 16.0f / 33.333f);
    BeginTimedPass(filter, settings, 100066);
    EXPECT_FLOAT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f * 50.0f / 33.333f);
    BeginTimedPass(filter, settings, 101066);
    EXPECT_FLOAT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f * 100.0f / 33.333f);

    ResetMotionFilter(filter);
    EXPECT_FALSE(filter.timed);
    BeginTimedPass(filter, settings, 200000);
    EXPECT_EQ(FilterStep(filter, kZoomChannel, 0.5f), 0.5f) << "after a reset, a standard step";
}

}  // namespace
