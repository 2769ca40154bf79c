// The glide along a camera path. Positions follow a centripetal Catmull-Rom
// curve, which has no cusps or loops where keyframes are unevenly spaced; the
// time is spent by arc length so the pace is even; pitch, roll, heading and
// field of view follow a monotone cubic that never passes a keyed value. All
// arithmetic is 32-bit float in a fixed order and uses no library function
// that differs between builds.
#include "cinema/path.h"

#include <cmath>

#include "camera/camera.h"

namespace {

// A segment shorter than this does not move the camera; its time is measured
// by how far it turns instead, at this many units of way per degree, and it
// takes at least one degree's worth so no segment is instant.
constexpr float kStillLength = 0.01f;
constexpr float kWayPerDegree = 0.1f;
constexpr float kMinStillWeight = kWayPerDegree;
// Quotients with a smaller divisor count as 0: the limit where points meet.
constexpr float kTiny = 1e-6f;
constexpr int32_t kChannels = 4;  // pitch, roll, heading, field of view

struct Vec {
    float x;
    float y;
    float z;
};

Vec Sub(Vec a, Vec b) {
    return Vec{a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec Add(Vec a, Vec b) {
    return Vec{a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec Scale(Vec a, float s) {
    return Vec{a.x * s, a.y * s, a.z * s};
}
float Length(Vec a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
Vec Quotient(Vec a, float divisor) {
    if (divisor < kTiny) return Vec{0.0f, 0.0f, 0.0f};
    return Scale(a, 1.0f / divisor);
}

Vec PositionOf(const CameraPose& pose) {
    return Vec{pose.x, pose.y, pose.z};
}

float Channel(const CameraPose& pose, int32_t channel) {
    switch (channel) {
        case 0:
            return pose.pitch;
        case 1:
            return pose.roll;
        case 2:
            return pose.heading;
        default:
            return pose.field_of_view;
    }
}

int32_t Segments(const CameraPath& path) {
    return path.loop ? path.count : path.count - 1;
}

// The keyframe after k along the path.
int32_t Next(const CameraPath& path, int32_t k) {
    return k + 1 < path.count ? k + 1 : 0;
}

// Control point k of the curve, for k from -1 to count: a looped path wraps
// around, an open one mirrors its second point beyond each end so the curve
// leaves and reaches its ends heading for its neighbours.
Vec ControlPoint(const CameraPath& path, int32_t k) {
    const int32_t n = path.count;
    if (path.loop) return PositionOf(path.keyframes[(k % n + n) % n]);
    if (k < 0) {
        const Vec first = PositionOf(path.keyframes[0]);
        return Sub(Scale(first, 2.0f), PositionOf(path.keyframes[1]));
    }
    if (k >= n) {
        const Vec last = PositionOf(path.keyframes[n - 1]);
        return Sub(Scale(last, 2.0f), PositionOf(path.keyframes[n - 2]));
    }
    return PositionOf(path.keyframes[k]);
}

// Segment i as a cubic in u (0 to 1): ((a u + b) u + c) u + d.
struct Cubic {
    Vec a;
    Vec b;
    Vec c;
    Vec d;
};

Cubic SegmentCubic(const CameraPath& path, int32_t i) {
    const Vec p0 = ControlPoint(path, i - 1);
    const Vec p1 = ControlPoint(path, i);
    const Vec p2 = ControlPoint(path, i + 1);
    const Vec p3 = ControlPoint(path, i + 2);
    // Centripetal knot spacing: the square root of each distance.
    const float t01 = std::sqrt(Length(Sub(p1, p0)));
    const float t12 = std::sqrt(Length(Sub(p2, p1)));
    const float t23 = std::sqrt(Length(Sub(p3, p2)));
    const Vec chord = Sub(p2, p1);
    const Vec m1 =
        Add(chord, Scale(Sub(Quotient(Sub(p1, p0), t01), Quotient(Sub(p2, p0), t01 + t12)), t12));
    const Vec m2 =
        Add(chord, Scale(Sub(Quotient(Sub(p3, p2), t23), Quotient(Sub(p3, p1), t12 + t23)), t12));
    const Vec back = Sub(p1, p2);
    Cubic cubic;
    cubic.a = Add(Add(Scale(back, 2.0f), m1), m2);
    cubic.b = Sub(Sub(Scale(back, -3.0f), Scale(m1, 2.0f)), m2);
    cubic.c = m1;
    cubic.d = p1;
    return cubic;
}

Vec Evaluate(const Cubic& cubic, float u) {
    return Add(Scale(Add(Scale(Add(Scale(cubic.a, u), cubic.b), u), cubic.c), u), cubic.d);
}

// The change of a channel from keyframe k to the next; the heading turns the
// shorter way round.
float Delta(const CameraPath& path, int32_t k, int32_t channel) {
    const float delta =
        Channel(path.keyframes[Next(path, k)], channel) - Channel(path.keyframes[k], channel);
    return channel == 2 ? WrapHeading(delta) : delta;
}

// The largest change of any angle over segment i, in degrees.
float Turn(const CameraPath& path, int32_t i) {
    float turn = 0.0f;
    for (int32_t channel = 0; channel < kChannels; ++channel) {
        const float change = std::fabs(Delta(path, i, channel));
        if (change > turn) turn = change;
    }
    return turn;
}

// The slope at a keyframe between two segments, weighted by their lengths; 0
// where the value turns back, so the cubic stays between the keyed values.
float MonotoneSlope(float before, float h0, float after, float h1) {
    const float d0 = before / h0;
    const float d1 = after / h1;
    if (d0 * d1 <= 0.0f) return 0.0f;
    return 3.0f * (h0 + h1) / ((2.0f * h1 + h0) / d0 + (h1 + 2.0f * h0) / d1);
}

Vec Derivative(const Cubic& cubic, float u) {
    return Add(Scale(Add(Scale(cubic.a, 3.0f * u), Scale(cubic.b, 2.0f)), u), cubic.c);
}

float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The curve's parameter at a distance along segment i: the table brackets
// it, and two Newton steps on the chord from the bracket's start put it
// where the table's own measure says, so the pace is even within a sample too.
float ParameterAt(const PathTiming& timing, int32_t i, const Cubic& cubic, float distance) {
    const float* arc = timing.arc[i];
    int32_t low = 0;
    int32_t high = kArcSamples;
    while (high - low > 1) {
        const int32_t middle = (low + high) / 2;
        if (arc[middle] <= distance) {
            low = middle;
        } else {
            high = middle;
        }
    }
    const float span = arc[high] - arc[low];
    float within = span > 0.0f ? (distance - arc[low]) / span : 0.0f;
    if (within < 0.0f) within = 0.0f;
    if (within > 1.0f) within = 1.0f;
    const float samples = static_cast<float>(kArcSamples);
    const float u_low = static_cast<float>(low) / samples;
    const float u_high = static_cast<float>(high) / samples;
    float u = (static_cast<float>(low) + within) / samples;
    const Vec base = Evaluate(cubic, u_low);
    const float target = distance - arc[low];
    for (int32_t step = 0; step < 2; ++step) {
        const Vec chord = Sub(Evaluate(cubic, u), base);
        const float reach = Length(chord);
        if (reach < kTiny) break;
        const float rate = Dot(Derivative(cubic, u), chord) / reach;
        if (rate < kTiny) break;
        u = u - (reach - target) / rate;
        if (u < u_low) u = u_low;
        if (u > u_high) u = u_high;
    }
    return u;
}

int32_t DurationMs(const CameraPath& path) {
    return static_cast<int32_t>(std::lround(path.duration_s * 1000.0f));
}

}  // namespace

CameraPath NewCameraPath() {
    CameraPath path{};
    path.duration_s = kDefaultPathSeconds;
    path.easing = Easing::kEaseInOut;
    return path;
}

void PreparePathTiming(const CameraPath& path, PathTiming* timing) {
    const int32_t segments = Segments(path);
    timing->segments = segments;
    timing->start[0] = 0.0f;
    for (int32_t i = 0; i < segments; ++i) {
        const Cubic cubic = SegmentCubic(path, i);
        float* arc = timing->arc[i];
        arc[0] = 0.0f;
        Vec previous = cubic.d;
        for (int32_t k = 1; k <= kArcSamples; ++k) {
            const Vec point =
                Evaluate(cubic, static_cast<float>(k) / static_cast<float>(kArcSamples));
            arc[k] = arc[k - 1] + Length(Sub(point, previous));
            previous = point;
        }
        timing->length[i] = arc[kArcSamples];
        float weight = timing->length[i];
        if (weight < kStillLength) {
            weight = Turn(path, i) * kWayPerDegree;
            if (weight < kMinStillWeight) weight = kMinStillWeight;
        }
        timing->weight[i] = weight;
        timing->start[i + 1] = timing->start[i] + weight;
    }
    for (int32_t channel = 0; channel < kChannels; ++channel) {
        for (int32_t k = 0; k < path.count; ++k) {
            const bool has_before = path.loop || k > 0;
            const bool has_after = path.loop || k < path.count - 1;
            const int32_t before = k > 0 ? k - 1 : segments - 1;
            float slope = 0.0f;
            if (has_before && has_after) {
                slope = MonotoneSlope(Delta(path, before, channel), timing->weight[before],
                                      Delta(path, k, channel), timing->weight[k]);
            } else if (has_after) {
                slope = Delta(path, k, channel) / timing->weight[k];
            } else {
                slope = Delta(path, before, channel) / timing->weight[before];
            }
            timing->slope[channel][k] = slope;
        }
    }
}

bool PathFinishedAt(const CameraPath& path, int32_t elapsed_ms) {
    return !path.loop && elapsed_ms >= DurationMs(path);
}

CameraPose PathPoseAt(const CameraPath& path, const PathTiming& timing, int32_t elapsed_ms) {
    if (PathFinishedAt(path, elapsed_ms)) return path.keyframes[path.count - 1];
    const int32_t duration_ms = DurationMs(path);
    const int32_t lap_ms = elapsed_ms < 0 ? 0 : elapsed_ms % duration_ms;
    return PathPoseAtFraction(path, timing,
                              static_cast<float>(lap_ms) / static_cast<float>(duration_ms));
}

CameraPose PathPoseAtFraction(const CameraPath& path, const PathTiming& timing,
                              float time_fraction) {
    const float total = timing.start[timing.segments];
    const float way = ApplyEasing(path.easing, time_fraction) * total;

    int32_t i = 0;
    while (i + 1 < timing.segments && timing.start[i + 1] <= way) ++i;
    float f = (way - timing.start[i]) / timing.weight[i];
    if (f > 1.0f) f = 1.0f;

    const Cubic cubic = SegmentCubic(path, i);
    const float u =
        timing.length[i] < kStillLength ? f : ParameterAt(timing, i, cubic, f * timing.length[i]);
    const Vec position = Evaluate(cubic, u);

    // Hermite basis over the segment's share of the way.
    const float f2 = f * f;
    const float f3 = f2 * f;
    const float h10 = f3 - 2.0f * f2 + f;
    const float h01 = -2.0f * f3 + 3.0f * f2;
    const float h11 = f3 - f2;
    const float h = timing.weight[i];
    const int32_t j = Next(path, i);
    float angles[kChannels];
    for (int32_t channel = 0; channel < kChannels; ++channel) {
        angles[channel] = Channel(path.keyframes[i], channel) +
                          (h10 * h * timing.slope[channel][i] + h01 * Delta(path, i, channel) +
                           h11 * h * timing.slope[channel][j]);
    }
    return ClampPose(
        CameraPose{position.x, position.y, position.z, angles[0], angles[1], angles[2], angles[3]});
}
