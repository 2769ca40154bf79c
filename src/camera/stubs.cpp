// Operations of the camera that are still to come; until then a call has no effect.
#include "camera/camera.h"

void StartDuzezav() {}
void StopDuzezav() {}
void ReleasePlayer() {}
int32_t ControlledEntity() { return 0; }
void PlaceEntityAt(int32_t, float, float, float) {}
void SetEntityRotationKeepHeading(int32_t, float, float) {}
void SetDownOnGround(int32_t, float, float, float) {}
void ShowNotification(const char*) {}
void DrawCoordinatesOverlay(float, float, float) {}
void BuildControlsLegend() {}
