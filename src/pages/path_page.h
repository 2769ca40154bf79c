// What the CAMERA PATH page and its actions share.
#pragma once

#include <cstdint>

// The page's rows, in order; the actions find the rows by these indices.
enum PathRow : int32_t {
    kAddKeyframeRow = 0,
    kPlayPathRow,
    kKeyframeRow,
    kReplaceKeyframeRow,
    kDeleteKeyframeRow,
    kDurationRow,
    kEasingRow,
    kLoopRow,
    kSlotRow,
    kLoadPathRow,
    kSavePathRow,
    kClearPathRow,
};

// The page's own choices, kept while the menu is closed.
struct PathPageState {
    int32_t keyframe;        // selected keyframe, 1 to count; 0 when the path is empty
    int32_t slot;            // stored path that Load and Save use, 1 to 5
    int32_t clear_asked_ms;  // game time of the first Clear Path select
    bool clear_asked;
};
extern PathPageState path_page;
