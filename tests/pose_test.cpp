// The stored form of a camera pose, its limits and the easing curves.
#include "cinema/pose.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// FormatPose writes the seven fields in struct order with six decimals each, separated by single
// spaces. memcmp then checks that every byte of the pose read back equals the original, which
// holds because these values are exact in binary.
TEST(PoseText, WritesSevenNumbersAndReadsThemBack) {
    const CameraPose pose{12.5f, -3.25f, 101.0f, -10.0f, 2.5f, 170.0f, 50.0f};
    char text[160];
    ASSERT_TRUE(FormatPose(pose, text, sizeof text));
    EXPECT_STREQ(text, "12.500000 -3.250000 101.000000 -10.000000 2.500000 170.000000 50.000000");
    CameraPose read{};
    ASSERT_TRUE(ParsePose(text, &read));
    EXPECT_EQ(std::memcmp(&read, &pose, sizeof pose), 0);
    // The text above is about 75 characters, so ten bytes cannot hold it, and FormatPose must
    // return false.
    char small[10];
    EXPECT_FALSE(FormatPose(pose, small, sizeof small));
}

TEST(PoseText, RefusesAnythingButSevenFiniteNumbers) {
    // The refused lines cover six and eight numbers, a word or trailing letters, a comma, NaN and
    // infinity, 1e39 (past the largest float), and a tab between numbers.
    const char* const refused[] = {
        "",
        "1 2 3 4 5 6",
        "1 2 3 4 5 6 7 8",
        "1 2 3 4 5 6 x",
        "1 2 3 4 5 6 7abc",
        "1,2 3 4 5 6 7 8",
        "nan 2 3 4 5 6 7",
        "1 2 3 4 5 6 inf",
        "1 2 3 4 5 6 1e39",
        "1\t2 3 4 5 6 7",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // Every case starts from a pose of ones, so a line that wrote some fields before failing
        // would show up in the x check.
        CameraPose pose{1, 1, 1, 1, 1, 1, 50};
        EXPECT_FALSE(ParsePose(text, &pose));
        EXPECT_EQ(pose.x, 1.0f) << "a refused line must leave the pose untouched";
    }
    CameraPose pose{};
    // Leading and trailing spaces are accepted around seven space-separated numbers.
    EXPECT_TRUE(ParsePose("  1 2 3 4 5 6 70  ", &pose));
    EXPECT_EQ(pose.field_of_view, 70.0f);
}

TEST(PoseText, ValuesOutOfRangeAreHeldToTheLimits) {
    CameraPose pose{};
    // The limits are ±100000 for x and y, 90 for pitch, -45 for roll and 127 for the field of
    // view. A heading of 190 wraps by 360 to -170.
    ASSERT_TRUE(ParsePose("1e9 -1e9 0 120 -60 190 200", &pose));
    EXPECT_EQ(pose.x, 100000.0f);
    EXPECT_EQ(pose.y, -100000.0f);
    EXPECT_EQ(pose.pitch, 90.0f);
    EXPECT_EQ(pose.roll, -45.0f);
    EXPECT_FLOAT_EQ(pose.heading, -170.0f);
    EXPECT_EQ(pose.field_of_view, 127.0f);
    // A heading of -540 wraps to -180, not +180. A field of view of 1 is raised to the lower limit
    // of 11.5.
    ASSERT_TRUE(ParsePose("0 0 0 0 0 -540 1", &pose));
    EXPECT_FLOAT_EQ(pose.heading, -180.0f);
    EXPECT_EQ(pose.field_of_view, 11.5f);
}

TEST(Easing, EveryCurveRunsFromZeroToOneAndEasesAtRest) {
    const Easing curves[] = {Easing::kLinear, Easing::kEaseInOut, Easing::kEaseIn,
                             Easing::kEaseOut};
    for (Easing easing : curves) {
        SCOPED_TRACE(static_cast<int>(easing));
        // Every curve is pinned at 0 and 1 and clamps inputs outside that range. The loop checks
        // that it never falls over 100 even steps.
        EXPECT_EQ(ApplyEasing(easing, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEasing(easing, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEasing(easing, -1.0f), 0.0f);
        EXPECT_EQ(ApplyEasing(easing, 2.0f), 1.0f);
        float previous = 0.0f;
        for (int i = 1; i <= 100; ++i) {
            const float value = ApplyEasing(easing, static_cast<float>(i) / 100.0f);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    // The slope is estimated as rise over a step of 0.001. Below 0.01 means the curve starts or
    // ends at rest. Above 1.9 means it arrives or leaves at nearly twice the linear pace.
    const float h = 1e-3f;
    // Slope near the ends: at rest where the curve eases, full speed where not.
    EXPECT_LT(ApplyEasing(Easing::kEaseInOut, h) / h, 0.01f);
    EXPECT_LT((1.0f - ApplyEasing(Easing::kEaseInOut, 1.0f - h)) / h, 0.01f);
    EXPECT_LT(ApplyEasing(Easing::kEaseIn, h) / h, 0.01f);
    EXPECT_GT((1.0f - ApplyEasing(Easing::kEaseIn, 1.0f - h)) / h, 1.9f);
    EXPECT_GT(ApplyEasing(Easing::kEaseOut, h) / h, 1.9f);
    EXPECT_LT((1.0f - ApplyEasing(Easing::kEaseOut, 1.0f - h)) / h, 0.01f);
    EXPECT_FLOAT_EQ(ApplyEasing(Easing::kLinear, 0.25f), 0.25f);
}

}  // namespace
