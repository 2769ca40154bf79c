// The Windows calls the script makes, answered from the scenario: the game
// window and its width, the Documents folder, the tick count, and the file
// calls, with Windows paths turned into paths under the run's output folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game/platform.h"
#include "platform_calls.h"

namespace {

sim::Game* TheGame() {
    return sim::CurrentGame();
}

// A file that takes only so many bytes, then fails every write: what a full
// device or a failing disk does to the script's save.
struct LimitedFile {
    FILE* file;
    size_t remaining;
};

ssize_t LimitedWrite(void* cookie, const char* data, size_t size) {
    auto* limited = static_cast<LimitedFile*>(cookie);
    const size_t n = size < limited->remaining ? size : limited->remaining;
    if (n > 0 && std::fwrite(data, 1, n, limited->file) != n) return -1;
    limited->remaining -= n;
    if (n < size) {
        errno = ENOSPC;
        return n > 0 ? static_cast<ssize_t>(n) : -1;
    }
    return static_cast<ssize_t>(n);
}

int LimitedClose(void* cookie) {
    auto* limited = static_cast<LimitedFile*>(cookie);
    const int result = std::fclose(limited->file);
    delete limited;
    return result;
}

FILE* LimitWrites(FILE* file, size_t limit) {
    cookie_io_functions_t functions{};
    functions.write = LimitedWrite;
    functions.close = LimitedClose;
    return fopencookie(new LimitedFile{file, limit}, "w", functions);
}

HWND GameWindow() {
    static char window;
    return reinterpret_cast<HWND>(&window);
}

// "C:\x\y" style paths as the script builds them, made usable here: backslashes
// become slashes, and a relative path is taken from the run's output folder,
// which stands for the game's working directory.
std::string LocalPath(const char* path) {
    std::string local = path ? path : "";
    for (char& c : local) {
        if (c == '\\') c = '/';
    }
    if (!local.empty() && local[0] != '/' && TheGame()) local = TheGame()->out_dir() + "/" + local;
    return local;
}

}  // namespace

extern "C" {

DWORD GetTickCount() {
    return TheGame() ? static_cast<DWORD>(TheGame()->GameTimeMs()) : 0;
}

HWND FindWindowA(const char* class_name, const char* window_name) {
    sim::Game* game = TheGame();
    if (!game || !game->scenario().client_width) return nullptr;
    if (!class_name || !window_name || std::strcmp(class_name, "sgaWindow") != 0 ||
        std::strcmp(window_name, "Red Dead Redemption 2") != 0) {
        return nullptr;
    }
    return GameWindow();
}

BOOL GetClientRect(HWND window, RECT* rect) {
    sim::Game* game = TheGame();
    if (!game || window != GameWindow() || !rect || !game->scenario().client_width) return FALSE;
    const int32_t width = *game->scenario().client_width;
    *rect = RECT{0, 0, width, width * 9 / 16};
    return TRUE;
}

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path) {
    sim::Game* game = TheGame();
    const std::string documents = game ? game->DocumentsPath() : std::string();
    if (folder != CSIDL_PERSONAL || documents.empty() || documents.size() >= MAX_PATH) {
        return static_cast<HRESULT>(0x80004005);  // E_FAIL
    }
    std::memcpy(path, documents.c_str(), documents.size() + 1);
    return S_OK;
}

errno_t fopen_s(FILE** file, const char* path, const char* mode) {
    if (!file || !path || !mode) return EINVAL;
    *file = nullptr;
    const std::string local = LocalPath(path);
    // Windows opens no folder as a file, for reading or for writing.
    struct stat status;
    if (stat(local.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return EACCES;
    *file = std::fopen(local.c_str(), mode);
    if (!*file) return errno;
    if (std::strchr(mode, 'w') && TheGame() && TheGame()->write_limit) {
        *file = LimitWrites(*file, *TheGame()->write_limit);
    }
    return 0;
}

errno_t _sopen_s(int* descriptor, const char* path, int flags, int, int permission) {
    if (!descriptor || !path) return EINVAL;
    *descriptor = -1;
    int native = (flags & _O_WRONLY) ? O_WRONLY : O_RDONLY;
    if (flags & _O_CREAT) native |= O_CREAT;
    if (flags & _O_EXCL) native |= O_EXCL;
    // A file made without write permission is read-only, as Windows marks it.
    const mode_t mode = (permission & _S_IWRITE) ? 0666 : 0444;
    const int opened = open(LocalPath(path).c_str(), native | O_CLOEXEC, mode);
    if (opened < 0) return errno;
    *descriptor = opened;
    return 0;
}

FILE* _fdopen(int descriptor, const char* mode) {
    if (!mode) return nullptr;
    FILE* file = fdopen(descriptor, mode);
    if (file && std::strchr(mode, 'w') && TheGame() && TheGame()->write_limit) {
        file = LimitWrites(file, *TheGame()->write_limit);
    }
    return file;
}

int _close(int descriptor) {
    return close(descriptor);
}

BOOL MoveFileExA(const char* existing, const char* replacement, DWORD flags) {
    const std::string from = LocalPath(existing);
    const std::string to = LocalPath(replacement);
    struct stat target;
    if (lstat(to.c_str(), &target) == 0) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return FALSE;
        // As on Windows, a read-only file or a folder is not replaced, even
        // for a user who could (root, here).
        if (S_ISDIR(target.st_mode) || !(target.st_mode & S_IWUSR)) return FALSE;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(const char* path) {
    return std::remove(LocalPath(path).c_str()) == 0 ? TRUE : FALSE;
}
}

namespace sim {

std::string DocumentsFolder(const Scenario& scenario, const std::string& out_dir) {
    if (!scenario.documents) return {};
    return out_dir + "/" + *scenario.documents;
}

GameWindow::GameWindow(const Scenario&) {}
GameWindow::~GameWindow() = default;
std::string GameWindow::problem() const {
    return {};
}

std::string DefaultScriptPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "quorvel.so").string();
}

}  // namespace sim
