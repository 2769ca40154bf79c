/*
 * Pose helpers shared by glides, paths and storage: easing curves over a 0..1 fraction, holding a
 * pose to the camera's limits, and converting a pose to and from a seven-number text line.
 * ParsePose passes each pose it reads through ClampPose, so a stored line cannot yield an
 * out-of-range pose.
 */
#include "cinema/pose.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera/camera.h"

namespace {

// Far beyond any map, small enough that every sum of a glide stays finite.
constexpr float kMaxCoordinate = 100000.0f;

float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace

float ApplyEasing(Easing easing, float t) {
    const float s = Clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::kEaseInOut:
            // Smoothstep: 0.25 gives 0.15625 and 0.5 gives 0.5, with zero slope at both ends.
            return s * s * (3.0f - 2.0f * s);
        case Easing::kEaseIn:
            return s * s;
        case Easing::kEaseOut:
            return 1.0f - (1.0f - s) * (1.0f - s);
        case Easing::kLinear:
            break;
    }
    return s;
}

CameraPose ClampPose(const CameraPose& pose) {
    CameraPose held = pose;
    held.x = Clamp(pose.x, -kMaxCoordinate, kMaxCoordinate);
    held.y = Clamp(pose.y, -kMaxCoordinate, kMaxCoordinate);
    held.z = Clamp(pose.z, -kMaxCoordinate, kMaxCoordinate);
    held.pitch = Clamp(pose.pitch, -kMaxPitch, kMaxPitch);
    held.roll = Clamp(pose.roll, -kMaxRoll, kMaxRoll);
    // A stored heading may be any number of turns out.
    held.heading = WrapHeading(std::fmod(pose.heading, 360.0f));
    held.field_of_view = Clamp(pose.field_of_view, kMinFieldOfView, kMaxFieldOfView);
    return held;
}

bool FormatPose(const CameraPose& pose, char* text, size_t capacity) {
    const int length =
        std::snprintf(text, capacity, "%f %f %f %f %f %f %f", static_cast<double>(pose.x),
                      static_cast<double>(pose.y), static_cast<double>(pose.z),
                      static_cast<double>(pose.pitch), static_cast<double>(pose.roll),
                      static_cast<double>(pose.heading), static_cast<double>(pose.field_of_view));
    // snprintf returns the length it wanted; a length at or above capacity means the text was cut.
    return length >= 0 && static_cast<size_t>(length) < capacity;
}

bool ParsePose(const char* text, CameraPose* pose) {
    if (text == nullptr) return false;
    float values[7];
    const char* cursor = text;
    for (float& value : values) {
        while (*cursor == ' ') ++cursor;
        char* end = nullptr;
        const double number = std::strtod(cursor, &end);
        if (end == cursor || !std::isfinite(number)) return false;
        // A number must be followed by a space or the end, so "1.5x" or "1,2" fail.
        if (*end != ' ' && *end != '\0') return false;
        value = static_cast<float>(number);
        // A finite double such as 1e300 becomes infinite as a float, so it is checked again.
        if (!std::isfinite(value)) return false;
        cursor = end;
    }
    while (*cursor == ' ') ++cursor;
    if (*cursor != '\0') return false;
    *pose = ClampPose(
        CameraPose{values[0], values[1], values[2], values[3], values[4], values[5], values[6]});
    return true;
}
