// The glide to a saved view as a pure function of the share of its time.
#include "cinema/glide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(Glide, FractionOfTheGlidesTime) {
    struct Case {
        int32_t elapsed, duration;
        float expected;
    };
    const Case cases[] = {
        {0, 1000, 0.0f},    {-5, 1000, 0.0f},   {250, 1000, 0.25f}, {999, 1000, 0.999f},
        {1000, 1000, 1.0f}, {4000, 1000, 1.0f}, {0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlideFraction(c.elapsed, c.duration), c.expected)
            << c.elapsed << " of " << c.duration;
    }
}

TEST(Glide, RunsFromTheStartToExactlyTheEnd) {
    const CameraPose from{0.1f, -3.0f, 100.0f, 10.0f, 0.0f, 20.0f, 50.0f};
    const CameraPose to{10.7f, 20.3f, 130.9f, -30.0f, 40.0f, 80.0f, 11.5f};
    const CameraPose start = GlidePose(from, to, 0.0f);
    const CameraPose end = GlidePose(from, to, 1.0f);
    EXPECT_EQ(std::memcmp(&start, &from, sizeof from), 0);
    EXPECT_EQ(std::memcmp(&end, &to, sizeof to), 0);
    const CameraPose half = GlidePose(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 5.4f);
    EXPECT_FLOAT_EQ(half.y, 8.65f);
    EXPECT_FLOAT_EQ(half.z, 115.45f);
    EXPECT_FLOAT_EQ(half.pitch, -10.0f);
    EXPECT_FLOAT_EQ(half.roll, 20.0f);
    EXPECT_FLOAT_EQ(half.heading, 50.0f);
    EXPECT_FLOAT_EQ(half.field_of_view, 30.75f);
}

TEST(Glide, HeadingTurnsTheShorterWay) {
    struct Case {
        float from, to, half;
    };
    const Case cases[] = {
        {170.0f, -170.0f, 180.0f},  // across the back, not through 0
        {-170.0f, 170.0f, -180.0f},
        {-90.0f, 90.0f, 0.0f},  // half a turn either way: the plain difference
        {10.0f, -30.0f, -10.0f},
        {150.0f, -120.0f, -165.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        const CameraPose from{0, 0, 0, 0, 0, c.from, 50};
        const CameraPose to{0, 0, 0, 0, 0, c.to, 50};
        EXPECT_FLOAT_EQ(GlidePose(from, to, 0.5f).heading, c.half);
        float previous = c.from;
        for (int i = 1; i <= 20; ++i) {
            const float heading = GlidePose(from, to, static_cast<float>(i) / 20.0f).heading;
            EXPECT_GE(heading, -180.0f);
            EXPECT_LE(heading, 180.0f);
            // No step is longer than a twentieth of the shorter way (and a wrap).
            float step = std::fabs(heading - previous);
            if (step > 180.0f) step = 360.0f - step;
            EXPECT_LE(step, 180.0f / 20.0f + 1e-3f);
            previous = heading;
        }
    }
}

}  // namespace
