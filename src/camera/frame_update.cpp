#include "camera/camera.h"

void CameraFrameUpdate() {}
