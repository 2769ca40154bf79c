// The settings file: read once at the start of play, written on request.
#pragma once

#include <cstdint>

#include "settings/settings_document.h"

// The settings file has been read in this run.
extern bool settings_loaded;
// Everything the last load read and everything set since; a save writes it all.
extern SettingsIni SettingsDocument;

// The section and keys of the camera's settings.
inline constexpr const char* kSettingsSection = "duzezav";
inline constexpr const char* kFollowKey = "player_moves_with_camera";
inline constexpr const char* kMoveSpeedKey = "duzezav_move_speed";
inline constexpr const char* kRotationSpeedKey = "duzezav_rotation_speed";
inline constexpr const char* kHeightSpeedKey = "duzezav_height_speed";

// Reads the settings file into the camera's settings, or writes the default
// file when there is none or it cannot be read. Runs once per run.
void LoadSettings();
// Writes the whole document to the settings file. A failure is reported in the
// menu (or as a notification) and leaves the old file and the document as they
// were. True when the file was written.
bool SaveSettings();
// Replaces both sections with the defaults and saves.
void WriteDefaultSettings();

// The flight's smoothing and frame-time switch, section "duzezav": read at
// load (a value that cannot be read is the default, one out of range the
// nearest limit), and set into the document for a save.
void LoadMotionSettings();
void SetMotionKeys();

// The saved views, section "views": v1 to v9 as pose lines and glide_time.
// At load a line that cannot be read leaves its slot empty, keeps its text in
// the document and is reported; the rest load.
void LoadSavedViews();
// Sets the slot's line into the document, or removes it when the slot is empty.
void SetViewKey(int32_t slot);
void SetGlideTimeKey();
