/*
 * Interpolates a timed glide between two poses. GlideFraction turns elapsed time into a 0..1
 * share, and GlidePose blends each field of the pose linearly by that share, turning the heading
 * the short way round.
 */
#include "cinema/glide.h"

#include "camera/camera.h"

namespace {

float Between(float from, float to, float way) {
    return from + (to - from) * way;
}

}  // namespace

float GlideFraction(int32_t elapsed_ms, int32_t duration_ms) {
    // A zero or negative duration counts as finished at once, so there is never a division by
    // zero.
    if (duration_ms <= 0 || elapsed_ms >= duration_ms) return 1.0f;
    if (elapsed_ms <= 0) return 0.0f;
    return static_cast<float>(elapsed_ms) / static_cast<float>(duration_ms);
}

CameraPose GlidePose(const CameraPose& from, const CameraPose& to, float way) {
    // The end is the stored pose itself, not a sum that may miss it in the last bit.
    if (way >= 1.0f) return to;
    // Wrapping the difference picks the shorter turn: from 170 to -170 the raw -340 becomes 20, so
    // the camera swings 20 degrees across 180.
    const float turn = WrapHeading(to.heading - from.heading);
    const float heading = WrapHeading(from.heading + turn * way);
    return CameraPose{Between(from.x, to.x, way),
                      Between(from.y, to.y, way),
                      Between(from.z, to.z, way),
                      Between(from.pitch, to.pitch, way),
                      Between(from.roll, to.roll, way),
                      heading,
                      Between(from.field_of_view, to.field_of_view, way)};
}
