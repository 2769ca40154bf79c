// The entity operations shared by start, stop, the frame update and the
// motion step.
#include "camera/camera.h"
#include "camera/hold_release.h"
#include "runtime/natives.h"

namespace {

constexpr int32_t kOpaque = 255;

// Clearances that count as clearly above or at/under the ground.
constexpr float kHighClearance = 2.5f;
constexpr float kLowClearance = 0.5f;
// An entity at or under the ground looks for it from this far above.
constexpr float kProbeLift = 1000.0f;
constexpr float kStandHeight = 1.0f;

}  // namespace

int32_t ControlledEntity() {
    const int32_t character = GetPlayerCharacter();
    if (IsCharacterMounted(character, 0)) return GetCharacterMount(character, 0);
    if (IsCharacterInVehicle(character)) return GetCharacterVehicle(character);
    return character;
}

void PlaceEntityAt(int32_t entity, float x, float y, float z) {
    SetEntityPosition(entity, x, y, z, true, true, true);
}

void SetEntityRotationKeepHeading(int32_t entity, float x, float y) {
    SetEntityRotation(entity, x, y, duzezav_state.heading, kRotationOrder, true);
}

void SetDownOnGround(int32_t entity, float x, float y, float z) {
    const float clearance = GetEntityGroundClearance(entity);
    float probe_z;
    if (clearance >= kHighClearance) {
        probe_z = z;
    } else if (clearance <= kLowClearance) {
        probe_z = z + kProbeLift;
    } else {
        return;  // near enough to the ground already
    }
    float ground_z = 0.0f;
    // With no ground found the height is unmeasured; the entity stays where it is.
    if (!FindGroundHeight(x, y, probe_z, &ground_z, false)) return;
    PlaceEntityAt(entity, x, y, ground_z + kStandHeight);
}

void HoldEntity(int32_t entity) {
    SetEntityFlagA(entity, true);
    if (!EntityQueryFlagB(entity)) SetEntityFlagPairB(entity, false, false);
    if (EntityQueryFlagC(entity)) SetEntityFlagC(entity, false);
    if (GetEntityOpacity(entity) != 0) SetEntityOpacity(entity, 0, false);
    SetEntityFlagE(entity, true);
}

void HoldEntityAtStart(int32_t entity) {
    SetEntityFlagA(entity, true);
    SetEntityFlagPairB(entity, false, false);
    SetEntityFlagC(entity, false);
    SetEntityOpacity(entity, 0, false);
}

void ReleaseEntity(int32_t entity) {
    if (!EntityQueryFlagC(entity)) SetEntityFlagC(entity, true);
    if (GetEntityOpacity(entity) != kOpaque) ResetEntityOpacity(entity);
    SetEntityFlagE(entity, false);
    if (EntityQueryFlagB(entity)) SetEntityFlagPairB(entity, true, false);
    SetEntityFlagA(entity, false);
}
