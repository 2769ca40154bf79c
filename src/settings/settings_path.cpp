/*
 * Puts the settings file in the game's folder under Documents, or falls back to a bare name in the
 * working directory.
 */
#include "settings/settings_path.h"

#include <cstdio>

#include "seam/platform_calls.h"

namespace {
constexpr const char* kBaseName = "quorvel";
}

bool BuildSettingsPath(char* path, size_t capacity) {
    char documents[MAX_PATH];
    int length;
    if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) == S_OK) {
        length = std::snprintf(path, capacity, "%s\\Rockstar Games\\Red Dead Redemption 2\\%s.ini",
                               documents, kBaseName);
    } else {
        length = std::snprintf(path, capacity, "%s.ini", kBaseName);
    }
    // snprintf returns the length it needed, so a result of capacity or more means the path was
    // cut.
    return length >= 0 && static_cast<size_t>(length) < capacity;
}
