// The glide along a camera path as a pure function of the keyframes, the
// path's settings and the time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cinema/path.h"

namespace {

// Starts from NewCameraPath's defaults and copies the keys in order, raising count once per key.
// The tests pass at most kMaxKeyframes of them.
CameraPath MakePath(std::vector<CameraPose> keys, Easing easing = Easing::kLinear,
                    bool loop = false) {
    CameraPath path = NewCameraPath();
    for (const CameraPose& key : keys) path.keyframes[path.count++] = key;
    path.easing = easing;
    path.loop = loop;
    return path;
}

// Unevenly spaced keyframes on a curve, turning and zooming as they go.
std::vector<CameraPose> CurvedKeys() {
    // Each pose lists x, y, z, pitch, roll, heading and field of view. The spacing between keys
    // varies so that a uniform time split would miss them.
    return {
        {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 50.0f},
        {10.0f, 2.0f, 102.0f, -10.0f, 5.0f, 20.0f, 40.0f},
        {60.0f, 30.0f, 110.0f, -30.0f, 0.0f, 60.0f, 70.0f},
        {70.0f, 80.0f, 105.0f, 10.0f, -20.0f, 120.0f, 60.0f},
        {20.0f, 95.0f, 101.0f, 0.0f, 0.0f, 170.0f, 30.0f},
    };
}

// The shorter angle between two headings, from 0 to 180. For example, 170 and -170 differ by 340;
// fmod leaves 340, and 360 - 340 gives 20.
float HeadingGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// Position only: angles and field of view are left out, so speed checks measure travel through
// space.
float Distance(const CameraPose& a, const CameraPose& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Heading is compared by HeadingGap, so 180 and -180 count as the same.
void ExpectSamePose(const CameraPose& got, const CameraPose& want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
    EXPECT_NEAR(got.pitch, want.pitch, tolerance);
    EXPECT_NEAR(got.roll, want.roll, tolerance);
    EXPECT_LE(HeadingGap(got.heading, want.heading), tolerance)
        << got.heading << " vs " << want.heading;
    EXPECT_NEAR(got.field_of_view, want.field_of_view, tolerance);
}

// The fraction of time at which the easing reaches a fraction of the way.
double EasedTimeFor(Easing easing, double way) {
    // Bisection on [0, 1], which needs ApplyEasing to rise over that range. Sixty halvings leave
    // an interval of 2^-60, far below float precision. For linear easing and a way of 0.25 it
    // returns 0.25.
    double low = 0.0, high = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2.0;
        if (static_cast<double>(ApplyEasing(easing, static_cast<float>(middle))) < way) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) / 2.0;
}

// When keyframe k is due: its share of the way, through the easing.
float ScheduledFraction(const CameraPath& path, const PathTiming& timing, int32_t k) {
    // start[segments] is the whole path's total, so way is the share covered before key k. A start
    // of 30 out of 120 gives 0.25.
    const double way =
        static_cast<double>(timing.start[k]) / static_cast<double>(timing.start[timing.segments]);
    return static_cast<float>(EasedTimeFor(path.easing, way));
}

// steps + 1 samples, including both ends 0 and 1.
std::vector<CameraPose> Samples(const CameraPath& path, const PathTiming& timing, int steps) {
    std::vector<CameraPose> poses;
    for (int i = 0; i <= steps; ++i) {
        poses.push_back(
            PathPoseAtFraction(path, timing, static_cast<float>(i) / static_cast<float>(steps)));
    }
    return poses;
}

// Deterministic varied keys: x rises 7 per key, and heading rises 11 degrees from -180, reaching
// 161 at key 31. The other components cycle with periods 3 to 6.
std::vector<CameraPose> ManyKeys(int count) {
    std::vector<CameraPose> keys;
    for (int k = 0; k < count; ++k) {
        const float a = static_cast<float>(k);
        auto cycle = [k](int n) { return static_cast<float>(k % n); };
        keys.push_back({a * 7.0f, cycle(3) * 11.0f - a, 100.0f + cycle(4) * 2.0f,
                        cycle(5) * 10.0f - 20.0f, cycle(3) * 5.0f, -180.0f + a * 11.0f,
                        30.0f + cycle(6) * 10.0f});
    }
    return keys;
}

TEST(PathMotion, PassesThroughEachKeyframeAtItsScheduledTime) {
    struct Case {
        const char* name;
        std::vector<CameraPose> keys;
        Easing easing;
        bool loop;
    };
    const Case cases[] = {
        {"curved linear", CurvedKeys(), Easing::kLinear, false},
        {"curved ease in-out", CurvedKeys(), Easing::kEaseInOut, false},
        {"curved ease in", CurvedKeys(), Easing::kEaseIn, false},
        {"curved ease out loop", CurvedKeys(), Easing::kEaseOut, true},
        {"32 keyframes", ManyKeys(kMaxKeyframes), Easing::kEaseInOut, false},
        {"32 keyframes loop", ManyKeys(kMaxKeyframes), Easing::kLinear, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPath path = MakePath(c.keys, c.easing, c.loop);
        PathTiming timing;
        PreparePathTiming(path, &timing);
        // At its scheduled fraction each keyframe must be matched within 1e-3, whether the path is
        // open or looped.
        for (int32_t k = 0; k < path.count; ++k) {
            SCOPED_TRACE(k);
            const float fraction = ScheduledFraction(path, timing, k);
            ExpectSamePose(PathPoseAtFraction(path, timing, fraction), path.keyframes[k], 1e-3f);
        }
        // Each keyframe is due later than the one before.
        for (int32_t k = 1; k < path.count; ++k) {
            EXPECT_GT(ScheduledFraction(path, timing, k), ScheduledFraction(path, timing, k - 1));
        }
    }
}

TEST(PathMotion, LinearMovesAtOneSpeedAlongTheCurve) {
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "loop" : "open");
        const CameraPath path = MakePath(CurvedKeys(), Easing::kLinear, loop);
        PathTiming timing;
        PreparePathTiming(path, &timing);
        // 600 samples give 600 position steps; with linear easing each should cover the same
        // distance.
        const std::vector<CameraPose> poses = Samples(path, timing, 600);
        std::vector<float> steps;
        for (size_t i = 1; i < poses.size(); ++i) {
            steps.push_back(Distance(poses[i], poses[i - 1]));
        }
        // The two steps at each end are left out. low must be positive for the ratio to mean
        // anything, and a ratio of at most 1.01 allows a 1 % spread.
        float low = steps[2], high = steps[2];
        for (size_t i = 2; i + 2 < steps.size(); ++i) {
            low = std::min(low, steps[i]);
            high = std::max(high, steps[i]);
        }
        EXPECT_GT(low, 0.0f);
        EXPECT_LE(high / low, 1.01f) << low << " to " << high;
    }
}

TEST(PathMotion, DirectionDoesNotJumpAtAKeyframe) {
    // Looped, so keyframe 0 has a path before it as well as after.
    const CameraPath path = MakePath(CurvedKeys(), Easing::kLinear, true);
    PathTiming timing;
    PreparePathTiming(path, &timing);
    for (int32_t k = 0; k < path.count; ++k) {
        SCOPED_TRACE(k);
        const float at = ScheduledFraction(path, timing, k);
        // Around the lap's start, the far side is the end of the lap.
        const float before_t = k == 0 ? 1.0f - 1e-4f : at - 1e-4f;
        const CameraPose here = PathPoseAtFraction(path, timing, at);
        const CameraPose before = PathPoseAtFraction(path, timing, before_t);
        const CameraPose after = PathPoseAtFraction(path, timing, at + 1e-4f);
        const float in[3] = {here.x - before.x, here.y - before.y, here.z - before.z};
        const float out[3] = {after.x - here.x, after.y - here.y, after.z - here.z};
        const float dot = in[0] * out[0] + in[1] * out[1] + in[2] * out[2];
        const float cosine = dot / (std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2]) *
                                    std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]));
        // A cosine above 0.999 allows a turn of at most about 2.6 degrees. 57.3 converts acos's
        // radians to degrees.
        EXPECT_GT(cosine, 0.999f) << "the direction turns by " << std::acos(cosine) * 57.3f
                                  << " degrees";
    }
}

TEST(PathMotion, EasingsStartAndEndAtRestWhereTheyEase) {
    struct Case {
        Easing easing;
        bool rests_at_start;
        bool rests_at_end;
    };
    const Case cases[] = {
        {Easing::kLinear, false, false},
        {Easing::kEaseInOut, true, true},
        {Easing::kEaseIn, true, false},
        {Easing::kEaseOut, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.easing));
        const CameraPath path = MakePath(CurvedKeys(), c.easing);
        PathTiming timing;
        PreparePathTiming(path, &timing);
        // The whole path's total from the prepared timing, the same value ScheduledFraction
        // divides by.
        const float total = timing.start[timing.segments];
        // A thousandth of the time covers about a thousandth of the way at the
        // mean speed; at rest, far less.
        const float mean_step = total / 1000.0f;
        const float first = Distance(PathPoseAtFraction(path, timing, 0.0f),
                                     PathPoseAtFraction(path, timing, 0.001f));
        const float last = Distance(PathPoseAtFraction(path, timing, 0.999f),
                                    PathPoseAtFraction(path, timing, 1.0f));
        // Resting means covering under 5 % of the mean step in the first or last thousandth.
        EXPECT_EQ(first < 0.05f * mean_step, c.rests_at_start) << first << " of " << mean_step;
        EXPECT_EQ(last < 0.05f * mean_step, c.rests_at_end) << last << " of " << mean_step;
        // Whatever the easing, fraction 0 gives the first keyframe.
        ExpectSamePose(PathPoseAtFraction(path, timing, 0.0f), path.keyframes[0], 1e-4f);
    }
}

TEST(PathMotion, AnglesStayBetweenTheKeyedValues) {
    // Pitch rises to its limit and falls back; an overshooting curve would pass 90.
    const CameraPath path = MakePath({
        {0.0f, 0.0f, 100.0f, 0.0f, -45.0f, 0.0f, 11.5f},
        {5.0f, 0.0f, 100.0f, 80.0f, 40.0f, 10.0f, 120.0f},
        {30.0f, 0.0f, 100.0f, 90.0f, 45.0f, 20.0f, 127.0f},
        {31.0f, 0.0f, 100.0f, 20.0f, 0.0f, 30.0f, 20.0f},
    });
    // Every sample must stay within the lowest and highest keyed value of each angle and of the
    // field of view. Heading's keys only rise, from 0 to 30.
    PathTiming timing;
    PreparePathTiming(path, &timing);
    for (const CameraPose& pose : Samples(path, timing, 1000)) {
        EXPECT_GE(pose.pitch, 0.0f);
        EXPECT_LE(pose.pitch, 90.0f);
        EXPECT_GE(pose.roll, -45.0f);
        EXPECT_LE(pose.roll, 45.0f);
        EXPECT_GE(pose.heading, 0.0f);
        EXPECT_LE(pose.heading, 30.0f);
        EXPECT_GE(pose.field_of_view, 11.5f);
        EXPECT_LE(pose.field_of_view, 127.0f);
    }
}

TEST(PathMotion, HeadingTakesTheShorterWayAcrossTheHalfTurn) {
    struct Case {
        float from;
        float to;
        float halfway;
    };
    const Case cases[] = {
        {170.0f, -170.0f, 180.0f}, {-170.0f, 170.0f, 180.0f}, {-150.0f, 160.0f, -175.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        const CameraPath path = MakePath({{0.0f, 0.0f, 100.0f, 0.0f, 0.0f, c.from, 50.0f},
                                          {20.0f, 0.0f, 100.0f, 0.0f, 0.0f, c.to, 50.0f}});
        PathTiming timing;
        PreparePathTiming(path, &timing);
        for (const CameraPose& pose : Samples(path, timing, 100)) {
            // Going the long way would pass near 0, bringing the heading's size below the smaller
            // of the two keys.
            EXPECT_GE(std::fabs(pose.heading), std::min(std::fabs(c.from), std::fabs(c.to)) - 1e-3f)
                << pose.heading;
            // Headings stay in [-180, 180] even while crossing from one end of the range to the
            // other.
            EXPECT_LE(pose.heading, 180.0f);
            EXPECT_GE(pose.heading, -180.0f);
        }
        EXPECT_LT(HeadingGap(PathPoseAtFraction(path, timing, 0.5f).heading, c.halfway), 1e-3f);
    }
}

TEST(PathMotion, LoopReturnsToItsFirstPoseContinuously) {
    const CameraPath path = MakePath(CurvedKeys(), Easing::kLinear, true);
    PathTiming timing;
    PreparePathTiming(path, &timing);
    // At fraction 1 a loop is back at its first keyframe.
    ExpectSamePose(PathPoseAtFraction(path, timing, 1.0f), path.keyframes[0], 1e-3f);
    // The step over the lap's end is an ordinary step.
    const float across = Distance(PathPoseAtFraction(path, timing, 0.999f),
                                  PathPoseAtFraction(path, timing, 0.001f));
    const float inside =
        Distance(PathPoseAtFraction(path, timing, 0.5f), PathPoseAtFraction(path, timing, 0.502f));
    EXPECT_NEAR(across, inside, 0.02f * inside);
    // Played on: the next lap passes the same poses, and the path never finishes.
    PathTiming same;
    PreparePathTiming(path, &same);
    // The lap comparison holds only if a lap lasts lap_ms, the duration this path keeps from
    // NewCameraPath.
    const int32_t lap_ms = 10000;
    ExpectSamePose(PathPoseAt(path, same, lap_ms + 2500), PathPoseAt(path, same, 2500), 1e-5f);
    // Five laps in, a looped path still reports unfinished.
    EXPECT_FALSE(PathFinishedAt(path, 5 * lap_ms));
}

TEST(PathMotion, AnOpenPathHoldsItsLastPoseFromItsEnd) {
    CameraPath path = MakePath(CurvedKeys(), Easing::kEaseInOut);
    // 2.5 s makes the end 2500 ms: 2499 is still running and 2500 is finished.
    path.duration_s = 2.5f;
    PathTiming timing;
    PreparePathTiming(path, &timing);
    EXPECT_FALSE(PathFinishedAt(path, 2499));
    EXPECT_TRUE(PathFinishedAt(path, 2500));
    const CameraPose& last = path.keyframes[path.count - 1];
    // From the end on the pose is exactly the last keyframe, even long after it.
    for (const int32_t ms : {2500, 2501, 90000}) {
        const CameraPose pose = PathPoseAt(path, timing, ms);
        EXPECT_EQ(pose.x, last.x);
        EXPECT_EQ(pose.heading, last.heading);
    }
    // Time is what counts: the pose at 1250 ms is the pose at half the time.
    ExpectSamePose(PathPoseAt(path, timing, 1250), PathPoseAtFraction(path, timing, 0.5f), 1e-5f);
}

TEST(PathMotion, KeyframesAtOnePositionTakeTimeByTheirTurn) {
    // A pause to pan 90 degrees, a glide on, and a pan of 30 degrees at the end.
    const CameraPath path = MakePath({
        {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f, 50.0f},
        {0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 90.0f, 50.0f},
        {50.0f, 0.0f, 100.0f, 0.0f, 0.0f, 90.0f, 50.0f},
        {50.0f, 0.0f, 100.0f, 0.0f, 0.0f, 120.0f, 50.0f},
    });
    PathTiming timing;
    PreparePathTiming(path, &timing);
    // Each still segment's time is in proportion to its turn.
    EXPECT_GT(timing.weight[0], 0.0f);
    // Segment 0 turns 90 degrees and segment 2 turns 30, so their weights must be in the ratio 3.
    EXPECT_NEAR(timing.weight[0] / timing.weight[2], 3.0f, 1e-4f);
    const float turned = ScheduledFraction(path, timing, 1);
    // The pan at a standstill takes more than 5 % of the time instead of being skipped.
    EXPECT_GT(turned, 0.05f);
    // During the pan the camera does not move, and the heading stays strictly between the two
    // keyed headings.
    for (const float t : {0.25f * turned, 0.5f * turned, 0.75f * turned}) {
        const CameraPose pose = PathPoseAtFraction(path, timing, t);
        EXPECT_EQ(pose.x, 0.0f);
        EXPECT_GT(pose.heading, 0.0f);
        EXPECT_LT(pose.heading, 90.0f);
    }
    ExpectSamePose(PathPoseAtFraction(path, timing, 1.0f), path.keyframes[3], 1e-3f);
}

TEST(PathMotion, TwoKeyframesAtOnePositionStayFinite) {
    // Nothing moves and nothing turns: the segment still takes its time.
    const CameraPose still{5.0f, 5.0f, 100.0f, 10.0f, 0.0f, 30.0f, 50.0f};
    for (const bool loop : {false, true}) {
        const CameraPath path = MakePath({still, still}, Easing::kEaseInOut, loop);
        PathTiming timing;
        PreparePathTiming(path, &timing);
        // Every sample must equal the one pose. A NaN in any component would fail EXPECT_NEAR, so
        // this also shows that no sample comes out NaN.
        for (const CameraPose& pose : Samples(path, timing, 20)) {
            ExpectSamePose(pose, still, 1e-5f);
        }
    }
}

}  // namespace
