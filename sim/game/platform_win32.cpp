// The simulator on Windows: the script calls the real window and folder
// functions, so the game's window is a real one and the Documents folder is
// the user's own.
// The shell header needs the Windows header first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on

#include <string>

#include "game/platform.h"

namespace sim {

std::string DocumentsFolder(const Scenario& scenario, const std::string&) {
    char path[MAX_PATH];
    if (!scenario.documents ||
        SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, 0, path) != S_OK) {
        return {};
    }
    return path;
}

GameWindow::GameWindow(const Scenario& scenario) {
    if (!scenario.client_width) return;
    width_ = *scenario.client_width;
    static const char* const kClass = "sgaWindow";
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = kClass;
    RegisterClassA(&window_class);
    // A window whose client area, not its frame, has the scenario's size.
    RECT rect{0, 0, *scenario.client_width, *scenario.client_width * 9 / 16};
    AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
    handle_ = CreateWindowA(kClass, "Red Dead Redemption 2", WS_OVERLAPPEDWINDOW, 0, 0,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
}

std::string GameWindow::problem() const {
    if (!handle_) return {};
    RECT rect{};
    GetClientRect(static_cast<HWND>(handle_), &rect);
    if (rect.right == width_) return {};
    return "the game window is " + std::to_string(rect.right) + " wide, not " +
           std::to_string(width_) + " (a screen too small for it?)";
}

GameWindow::~GameWindow() {
    if (handle_) DestroyWindow(static_cast<HWND>(handle_));
}

std::string DefaultScriptPath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, length);
    const size_t slash = self.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "quorvel.asi";
}

}  // namespace sim
