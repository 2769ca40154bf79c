#include <cerrno>
#include <cstdio>
#include <cstring>

#include "seam/platform_calls.h"
#include "settings/settings_storage.h"

namespace {

// "qv0.tmp" to "qv99.tmp": never longer than "quorvel.ini".
constexpr int kTemporaryNames = 100;

// The length of target's folder with its last separator; 0 for a bare name.
size_t FolderLength(const char* target) {
    const char* backslash = std::strrchr(target, '\\');
    const char* slash = std::strrchr(target, '/');
    const char* last = backslash > slash ? backslash : slash;
    return last ? static_cast<size_t>(last - target) + 1 : 0;
}

}  // namespace

FILE* CreateTemporaryBeside(const char* target, char* temporary, size_t capacity) {
    const size_t folder = FolderLength(target);
    for (int n = 0; n < kTemporaryNames; ++n) {
        const int length =
            std::snprintf(temporary, capacity, "%.*sqv%d.tmp", static_cast<int>(folder), target, n);
        if (length < 0 || static_cast<size_t>(length) >= capacity) return nullptr;
        int descriptor = -1;
        const errno_t error =
            _sopen_s(&descriptor, temporary, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYNO,
                     _S_IREAD | _S_IWRITE);
        // A file or folder of that name is someone else's: try the next name.
        if (error == EEXIST || error == EACCES) continue;
        if (error != 0) return nullptr;
        FILE* file = _fdopen(descriptor, "wb");
        if (file) return file;
        _close(descriptor);
        DeleteFileA(temporary);
        return nullptr;
    }
    return nullptr;
}
