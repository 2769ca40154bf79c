// The settings file: read once at the start of play, written on request.
#pragma once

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
// Writes the whole document to the settings file; true when it was written. A
// failure is reported in the menu (or as a notification) and leaves the old
// file and the document as they were.
bool SaveSettings();
// Replaces both sections with the defaults and saves.
void WriteDefaultSettings();
