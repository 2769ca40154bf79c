/*
 * Defines the shared DuzezavSettings, DuzezavState, MotionSettings and MotionFilter instances.
 */
#include "camera/camera.h"
#include "camera/motion_filter.h"

DuzezavSettings duzezav_settings;
DuzezavState duzezav_state;
MotionSettings motion_settings;
MotionFilter motion_filter;
