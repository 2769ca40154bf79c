// The motion step. All arithmetic is 32-bit float in a fixed order, so every
// build computes the same path.
#include "camera/motion.h"

#include "runtime/game_controls.h"
#include "runtime/natives.h"

namespace {

// The analogue value at rest; subtracting it makes rest a zero step, and full deflection gives
// +127 (value 254) or -127 (value 0) over the divisor.
constexpr float kRestValue = 127.0f;
// The carried entity rides this far above the camera.
constexpr float kCarryHeight = 50.0f;

// Divisors turning a deflection into a per-frame step: a larger divisor gives slower motion; move
// serves lateral and forward/back, height serves lower and raise.
struct PaceDivisors {
    float move;
    float height;
};

// Slow halves the normal pace and fast multiplies it by ten; slow wins.
PaceDivisors DivisorsFor(const DuzezavSettings& settings, bool slow, bool fast) {
    // Worked: move_speed 50 gives a normal divisor of 1000 - 475 = 525, a slow one of 2000 - 950 =
    // 1050 and a fast one of 100 - 47.5 = 52.5.
    if (slow) {
        return {2000.0f - (settings.move_speed * 2.0f) * 9.5f,
                2000.0f - (settings.height_speed * 2.0f) * 9.5f};
    }
    if (fast) {
        return {100.0f - (settings.move_speed / 10.0f) * 9.5f,
                100.0f - (settings.height_speed / 10.0f) * 9.5f};
    }
    return {1000.0f - settings.move_speed * 9.5f, 1000.0f - settings.height_speed * 9.5f};
}

// Worked: value 254 with divisor 525 gives 127 / 525 ≈ 0.242 per frame; value 127 gives 0.
float Deflection(int32_t value, float divisor) {
    return (static_cast<float>(value) - kRestValue) / divisor;
}

// Plain functions with the DegreesFunction signature, so MotionStep can take the game's sine and
// cosine as pointers.
float GameSin(float degrees) {
    return SinDegrees(degrees);
}
float GameCos(float degrees) {
    return CosDegrees(degrees);
}

}  // namespace

// With a null filter the six deflections go unchanged into the step.
Vector3 MotionStep(DuzezavState& state, const DuzezavSettings& settings,
                   const MotionControls& controls, bool look_inverted, Vector3 position,
                   DegreesFunction sin_degrees, DegreesFunction cos_degrees, MotionFilter* filter) {
    const PaceDivisors pace = DivisorsFor(settings, controls.slow_held, controls.fast_held);
    // Turn and look ignore the pace buttons and use the fast formula's form; rotation_speed 50
    // gives 52.5.
    const float rotation_divisor = 100.0f - (settings.rotation_speed / 10.0f) * 9.5f;

    float a = Deflection(controls.lateral, pace.move);
    float f = Deflection(controls.forward_back, pace.move);
    float t = Deflection(controls.turn, rotation_divisor);
    float l = Deflection(controls.look, rotation_divisor);
    float d = Deflection(controls.lower, pace.height);
    float u = Deflection(controls.raise, pace.height);
    if (filter != nullptr) {
        a = FilterStep(*filter, kLateralChannel, a);
        f = FilterStep(*filter, kForwardChannel, f);
        t = FilterStep(*filter, kTurnChannel, t);
        l = FilterStep(*filter, kLookChannel, l);
        d = FilterStep(*filter, kLowerChannel, d);
        u = FilterStep(*filter, kRaiseChannel, u);
    }

    // Pitch and heading change before any trigonometry, so this frame's movement already follows
    // the new direction.
    state.pitch = look_inverted ? state.pitch + l : state.pitch - l;
    if (state.pitch < -kMaxPitch) {
        state.pitch = -kMaxPitch;
    } else if (state.pitch > kMaxPitch) {
        state.pitch = kMaxPitch;
    }

    // A positive turn deflection lowers the heading.
    state.heading = state.heading - t;
    state.heading = WrapHeading(state.heading);

    const float cos_pitch = cos_degrees(state.pitch);
    const float sin_heading = sin_degrees(state.heading);
    const float cos_heading = cos_degrees(state.heading);
    const float sin_pitch = sin_degrees(state.pitch);
    // s is the horizontal share of the forward step. Worked: heading 0, pitch 0, f = 1 moves y
    // down by 1 with x unchanged; at pitch 90, cos is 0 and the same f lowers z by 1 with no
    // horizontal move. Raise adds u to z and lower takes d away.
    const float s = f * cos_pitch;
    return Vector3{position.x + (sin_heading * s + a * cos_heading),
                   position.y - (cos_heading * s - a * sin_heading),
                   position.z - ((f * sin_pitch - u) + d)};
}

// The filter pass must begin here, before MotionStep and the zoom and roll buttons call FilterStep
// later in the frame.
void UpdateCameraMotion(int32_t entity) {
    DuzezavState& state = duzezav_state;
    // Game time is read only for the settings that need it, so flight with
    // both left alone makes exactly the calls it always made.
    if (motion_settings.smoothing > 0 || motion_settings.follow_frame_time) {
        BeginTimedPass(motion_filter, motion_settings, GetGameTimeMs());
    } else {
        // An untimed filter passes steps unchanged; clearing it also drops the stored steps and
        // last time, so smoothing turned on later starts from a standard step.
        ResetMotionFilter(motion_filter);
    }
    // Motion builds on the camera's current position, not on a stored copy.
    const Vector3 position = GetCameraPosition(state.camera);
    MotionControls controls{};
    // The pace buttons count only when the game lets them through.
    controls.slow_held = IsControlHeld(kCameraControlGroup, kSlowControl);
    controls.fast_held = IsControlHeld(kCameraControlGroup, kFastControl);
    controls.lateral = GetBlockedControlValue(kCameraControlGroup, kLateralControl);
    controls.forward_back = GetBlockedControlValue(kCameraControlGroup, kForwardBackControl);
    controls.turn = GetBlockedControlValue(kCameraControlGroup, kTurnControl);
    controls.look = GetBlockedControlValue(kCameraControlGroup, kLookControl);
    controls.lower = GetBlockedControlValue(kCameraControlGroup, kLowerControl);
    controls.raise = GetBlockedControlValue(kCameraControlGroup, kRaiseControl);
    const bool look_inverted = IsLookInverted();

    const Vector3 next = MotionStep(state, duzezav_settings, controls, look_inverted, position,
                                    GameSin, GameCos, &motion_filter);

    // Roll and field of view come from state; the buttons change them after this call in the
    // frame, so those changes show on the next frame.
    SetCameraPosition(state.camera, next.x, next.y, next.z);
    SetCameraRotation(state.camera, state.pitch, state.roll, state.heading, kRotationOrder);
    SetCameraFov(state.camera, state.field_of_view);
    CarryWithCamera(entity, next);
}

// Does nothing unless the player moves with the camera; otherwise the entity goes 50 units above
// the camera, with the camera's pitch and roll and the state's heading.
void CarryWithCamera(int32_t entity, Vector3 position) {
    if (!duzezav_settings.player_moves_with_camera) return;
    const DuzezavState& state = duzezav_state;
    PlaceEntityAt(entity, position.x, position.y, position.z + kCarryHeight);
    SetEntityRotationKeepHeading(entity, state.pitch, state.roll);
}
