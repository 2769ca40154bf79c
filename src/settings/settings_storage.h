// Reading the settings file into the document, and the new file a save
// writes before it takes the settings file's place.
#pragma once

#include <cstddef>
#include <cstdio>

// Reads the whole of an open settings file into SettingsDocument. A NUL byte
// ends its line, not the file, and a comment that stands directly above the
// first section stays that section's comment. False when the file cannot be
// read or parsed.
bool LoadSettingsDocument(FILE* file);

// Creates a new, empty file for writing in the folder of target, under a name
// no longer than the settings file's own, so it fits wherever the target fits.
// Never opens a file that already exists. Its path goes into temporary
// (capacity bytes). Null when no such file can be made.
FILE* CreateTemporaryBeside(const char* target, char* temporary, size_t capacity);
