#include "camera/camera.h"

DuzezavSettings duzezav_settings;
DuzezavState duzezav_state;
