// The camera's motion step as a pure function: one table of controls, speed
// levels and starting angles against the position and angles it gives.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/motion.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// MotionStep takes sine and cosine of degrees as parameters; this one converts to radians and
// evaluates in double before narrowing to float.
float SinOfDegrees(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(degrees) * kPi / 180.0));
}
float CosOfDegrees(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(degrees) * kPi / 180.0));
}

struct MotionCase {
    const char* name;
    float pitch, heading;     // at the start of the step
    DuzezavSettings levels;   // move, rotation, height; the follow switch is not read
    MotionControls controls;  // slow, fast, lateral, forward/back, turn, look, lower, raise
    bool inverted;
    Vector3 start, expected;
    float expected_pitch, expected_heading;
    // Zero in the rest rows makes EXPECT_NEAR demand exact equality; the wrap rows allow 1e-4.
    float tolerance;
};

constexpr float kTol = 1e-5f;
constexpr Vector3 kOrigin{0.0f, 0.0f, 0.0f};
// All levels 0 give the reference speed: a full deflection, 254 - 127 = 127, moves 127 / 1000 =
// 0.127, slow halves it to 0.0635 and fast multiplies it by ten to 1.27, as the lateral rows
// expect; slow wins when both are held.
constexpr DuzezavSettings kLevel0{0.0f, 0.0f, 0.0f, false};

// Controls at rest (127) except those given; a full deflection is 0 or 254.
constexpr MotionControls Rest(bool slow = false, bool fast = false) {
    // 127 is the centre of each axis, so a control at rest contributes nothing.
    return {slow, fast, 127, 127, 127, 127, 127, 127};
}
constexpr MotionControls Lateral(int32_t v, bool slow = false, bool fast = false) {
    return {slow, fast, v, 127, 127, 127, 127, 127};
}
// Forward(0) is full forward: at heading 0 it moves +y, at heading 90 it moves -x, and at pitch 30
// the 0.127 splits into 0.127 * cos 30 = 0.1099852 along y and 0.127 * sin 30 = 0.0635 up.
constexpr MotionControls Forward(int32_t v) {
    return {false, false, 127, v, 127, 127, 127, 127};
}
// Turn(254) lowers the heading and Turn(0) raises it: at rotation level 100 a full deflection
// turns 127 / 5 = 25.4 degrees, at level 0 it turns 1.27, so 179 + 1.27 = 180.27 wraps to -179.73;
// at level -100 it turns 127 / 195.
constexpr MotionControls Turn(int32_t v) {
    return {false, false, 127, 127, v, 127, 127, 127};
}
// Look(0) raises the pitch by 1.27 at rotation level 0, or lowers it when inverted; the pitch is
// held within [-90, 90], so 89.5 + 1.27 stops at 90.
constexpr MotionControls Look(int32_t v) {
    return {false, false, 127, 127, 127, v, 127, 127};
}
constexpr MotionControls Lower(int32_t v) {
    return {false, false, 127, 127, 127, 127, v, 127};
}
// Raise(254) and Lower(254) move z by the height level's step, 0.127 at level 0.
constexpr MotionControls Raise(int32_t v, bool slow = false, bool fast = false) {
    return {slow, fast, 127, 127, 127, 127, 127, v};
}

// clang-format off
const MotionCase kCases[] = {
    {"controls at rest move nothing", 12.0f, 30.0f, {40.0f, 40.0f, 40.0f, false}, Rest(), false,
     {5.0f, -3.0f, 100.0f}, {5.0f, -3.0f, 100.0f}, 12.0f, 30.0f, 0.0f},
    {"controls at rest with both pace buttons", -20.0f, -150.0f, kLevel0, Rest(true, true), true,
     {5.0f, -3.0f, 100.0f}, {5.0f, -3.0f, 100.0f}, -20.0f, -150.0f, 0.0f},
    {"lateral at normal pace", 0.0f, 0.0f, kLevel0, Lateral(254), false,
     kOrigin, {0.127f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"lateral with slow held", 0.0f, 0.0f, kLevel0, Lateral(254, true), false,
     kOrigin, {0.0635f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"lateral with fast held", 0.0f, 0.0f, kLevel0, Lateral(254, false, true), false,
     kOrigin, {1.27f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"slow wins over fast", 0.0f, 0.0f, kLevel0, Lateral(254, true, true), false,
     kOrigin, {0.0635f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"forward goes to +y at heading 0", 0.0f, 0.0f, kLevel0, Forward(0), false,
     kOrigin, {0.0f, 0.127f, 0.0f}, 0.0f, 0.0f, kTol},
    {"forward goes to -x at heading 90", 0.0f, 90.0f, kLevel0, Forward(0), false,
     kOrigin, {-0.127f, 0.0f, 0.0f}, 0.0f, 90.0f, kTol},
    {"forward pitched up climbs", 30.0f, 0.0f, kLevel0, Forward(0), false,
     kOrigin, {0.0f, 0.1099852f, 0.0635f}, 30.0f, 0.0f, kTol},
    {"raise lifts", 0.0f, 0.0f, kLevel0, Raise(254), false,
     kOrigin, {0.0f, 0.0f, 0.127f}, 0.0f, 0.0f, kTol},
    {"lower drops", 0.0f, 0.0f, kLevel0, Lower(254), false,
     kOrigin, {0.0f, 0.0f, -0.127f}, 0.0f, 0.0f, kTol},
    {"full turn at rotation level 100", 0.0f, 0.0f, {0.0f, 100.0f, 0.0f, false}, Turn(254), false,
     kOrigin, kOrigin, 0.0f, -25.4f, kTol},
    {"pitch stops at 90", 89.5f, 0.0f, kLevel0, Look(0), false,
     kOrigin, kOrigin, 90.0f, 0.0f, kTol},
    {"pitch stops at -90", -89.5f, 0.0f, kLevel0, Look(254), false,
     kOrigin, kOrigin, -90.0f, 0.0f, kTol},
    {"heading wraps past 180", 0.0f, 179.0f, kLevel0, Turn(0), false,
     kOrigin, kOrigin, 0.0f, -179.73f, 1e-4f},
    {"heading wraps past -180", 0.0f, -179.0f, kLevel0, Turn(254), false,
     kOrigin, kOrigin, 0.0f, 179.73f, 1e-4f},
    {"look up", 0.0f, 0.0f, kLevel0, Look(0), false,
     kOrigin, kOrigin, 1.27f, 0.0f, kTol},
    {"look up inverted", 0.0f, 0.0f, kLevel0, Look(0), true,
     kOrigin, kOrigin, -1.27f, 0.0f, kTol},
    // The divisors at the ends of the level range: a full deflection moves 127 / divisor.
    {"move level -100 normal", 0.0f, 0.0f, {-100.0f, 0.0f, 0.0f, false}, Lateral(254), false,
     kOrigin, {127.0f / 1950.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"move level -100 slow", 0.0f, 0.0f, {-100.0f, 0.0f, 0.0f, false}, Lateral(254, true), false,
     kOrigin, {127.0f / 3900.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"move level -100 fast", 0.0f, 0.0f, {-100.0f, 0.0f, 0.0f, false}, Lateral(254, false, true),
     false, kOrigin, {127.0f / 195.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"move level 100 normal", 0.0f, 0.0f, {100.0f, 0.0f, 0.0f, false}, Lateral(254), false,
     kOrigin, {127.0f / 50.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"move level 100 slow", 0.0f, 0.0f, {100.0f, 0.0f, 0.0f, false}, Lateral(254, true), false,
     kOrigin, {127.0f / 100.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"move level 100 fast", 0.0f, 0.0f, {100.0f, 0.0f, 0.0f, false}, Lateral(254, false, true),
     false, kOrigin, {127.0f / 5.0f, 0.0f, 0.0f}, 0.0f, 0.0f, kTol},
    {"height level -100 normal", 0.0f, 0.0f, {0.0f, 0.0f, -100.0f, false}, Raise(254), false,
     kOrigin, {0.0f, 0.0f, 127.0f / 1950.0f}, 0.0f, 0.0f, kTol},
    {"height level -100 slow", 0.0f, 0.0f, {0.0f, 0.0f, -100.0f, false}, Raise(254, true), false,
     kOrigin, {0.0f, 0.0f, 127.0f / 3900.0f}, 0.0f, 0.0f, kTol},
    {"height level 100 fast", 0.0f, 0.0f, {0.0f, 0.0f, 100.0f, false}, Raise(254, false, true),
     false, kOrigin, {0.0f, 0.0f, 127.0f / 5.0f}, 0.0f, 0.0f, kTol},
    {"rotation level -100", 0.0f, 0.0f, {0.0f, -100.0f, 0.0f, false}, Turn(0), false,
     kOrigin, kOrigin, 0.0f, 127.0f / 195.0f, kTol},
};
// clang-format on

TEST(MotionStep, TableOfCases) {
    for (const MotionCase& c : kCases) {
        // Names the row in every failure reported within this iteration.
        SCOPED_TRACE(c.name);
        // Roll 7 and field of view 60 are marker values: the step must leave them untouched, which
        // the last two checks confirm.
        DuzezavState state{};
        state.pitch = c.pitch;
        state.heading = c.heading;
        state.roll = 7.0f;
        state.field_of_view = 60.0f;
        // MotionStep returns the new position and writes the new pitch and heading back into
        // state, which is why state is checked afterwards.
        const Vector3 next = MotionStep(state, c.levels, c.controls, c.inverted, c.start,
                                        SinOfDegrees, CosOfDegrees);
        EXPECT_NEAR(next.x, c.expected.x, c.tolerance);
        EXPECT_NEAR(next.y, c.expected.y, c.tolerance);
        EXPECT_NEAR(next.z, c.expected.z, c.tolerance);
        EXPECT_NEAR(state.pitch, c.expected_pitch, c.tolerance);
        EXPECT_NEAR(state.heading, c.expected_heading, c.tolerance);
        // Roll and field of view belong to the buttons, never to this step.
        EXPECT_EQ(state.roll, 7.0f);
        EXPECT_EQ(state.field_of_view, 60.0f);
    }
}

}  // namespace
