// Camera paths kept in the settings file, sections "path1" to "path5".
#pragma once

#include <cstdint>

#include "cinema/path.h"

inline constexpr int32_t kPathSlots = 5;

struct StoredPathRead {
    bool found;          // the slot holds a path with keyframes
    int32_t keyframes;   // keyframes read
    int32_t unreadable;  // keyframe lines that were not seven finite numbers
};

// Reads a slot (1 to 5) of the settings document into path: values out of
// range are held to their limits and unreadable keyframes are left out. The
// path is written only when at least one keyframe was read.
StoredPathRead ReadStoredPath(int32_t slot, CameraPath* path);

// Sets the slot's keys in the settings document; saving is the caller's.
void WriteStoredPath(int32_t slot, const CameraPath& path);
