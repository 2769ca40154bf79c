// Where the settings file lives.
#pragma once

#include <cstddef>

// Writes the settings file's path into path (capacity bytes): the game's
// folder under the user's Documents folder, or quorvel.ini in the working
// directory when the Documents folder cannot be found. False when the path
// does not fit; path then holds as much of it as fits.
bool BuildSettingsPath(char* path, size_t capacity);
