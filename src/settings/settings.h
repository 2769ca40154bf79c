// The settings file: read once at the start of play, written on request.
#pragma once

// The settings file has been read in this run.
extern bool settings_loaded;

// Reads the settings file into the camera's settings; runs once per run.
void LoadSettings();
