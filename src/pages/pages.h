// The settings menu's own pages and the actions behind their options.
#pragma once

#include <cstdint>

// "SETTINGS", the builder of level 0.
void BuildMainPage(int32_t level_index);
// "ADJUST SPEED": the three speed levels and the save.
void BuildAdjustSpeedPage(int32_t level_index);
// The ADJUST SPEED page's frame function: its controls, and the reset.
void AdjustSpeedFrame();
// "CAMERA PATH": keyframes, timing, playing and the stored paths.
void BuildPathPage(int32_t level_index);
// "QUORVEL": version and author.
void BuildAboutPage(int32_t level_index);
// "SAVED VIEWS": the slot, going there, storing, deleting, the glide time.
void BuildSavedViewsPage(int32_t level_index);
// "MOTION": smoothing, frame time and their save.
void BuildMotionPage(int32_t level_index);

// The actions of the options.
void AdjustSpeedAction();
void ResetDefaultSpeeds();
void ToggleShowCoordinates();
void TogglePlayerMovesWithCamera();
void GoToViewAction();
void StoreViewAction();
void DeleteViewAction();
void AdjustGlideTimeAction();
void AdjustSmoothingAction();
void ToggleFollowFrameTime();
void SaveMotionAction();

// The actions of CAMERA PATH's rows.
void AddKeyframe();
void PlayPath();
void MoveToKeyframe();
void ReplaceKeyframe();
void DeleteKeyframe();
void SetPathDuration();
void SetPathEasing();
void TogglePathLoop();
void SetPathSlot();
void LoadPath();
void SavePath();
void ClearPath();
