// A camera pose (where the camera stands, where it looks, how wide it sees),
// its limits, the eased fraction of a glide, and the one-line text form in
// which paths and saved views keep poses in the settings file.
#pragma once

#include <cstddef>
#include <cstdint>

struct CameraPose {
    float x;
    float y;
    float z;
    float pitch;          // degrees, -90 to 90
    float roll;           // degrees, -45 to 45
    float heading;        // degrees, -180 to 180
    float field_of_view;  // degrees, 11.5 to 127
};

// How the fraction of a glide's time becomes the fraction of its way.
enum class Easing : int32_t {
    kLinear = 0,
    kEaseInOut = 1,
    kEaseIn = 2,
    kEaseOut = 3,
};
inline constexpr int32_t kEasingCount = 4;

// t in 0..1 (held there) to the eased fraction in 0..1; every curve starts at
// 0 and ends at 1, the easing ones at rest where they ease.
float ApplyEasing(Easing easing, float t);

// The same limits as manual flight: pitch, roll and field of view held to
// their ranges, heading brought into -180..180, positions held to the
// coordinates a world can have.
CameraPose ClampPose(const CameraPose& pose);

// Seven numbers with "%f", single spaces between: x y z pitch roll heading
// field of view. False when the text does not fit the buffer.
bool FormatPose(const CameraPose& pose, char* text, size_t capacity);
// Reads seven finite numbers separated by spaces and nothing else; the pose is
// clamped to its limits. False (pose untouched) for anything else.
bool ParsePose(const char* text, CameraPose* pose);
