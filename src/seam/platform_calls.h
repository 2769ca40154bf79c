// The few Windows calls the script makes. On Windows these are the system's
// own; elsewhere they are declared here and the simulator defines them, so the
// script calls them by the same names on every platform.
#pragma once

#include <cstdint>
#include <cstdio>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// The shell header needs the Windows header first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
// clang-format on
// The game's text native shares this name with a Windows macro.
#undef DrawText
#define QUORVEL_ENTRY WINAPI
#else
struct HINSTANCE__;
struct HWND__;
using HINSTANCE = HINSTANCE__*;
using HWND = HWND__*;
using HANDLE = void*;
using BOOL = int;
using DWORD = uint32_t;
using HRESULT = int32_t;
using LPVOID = void*;
using errno_t = int;

struct RECT {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

#define TRUE 1
#define FALSE 0
#define S_OK 0
#define MAX_PATH 260
#define CSIDL_PERSONAL 5
#define MOVEFILE_REPLACE_EXISTING 0x1
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define QUORVEL_ENTRY __attribute__((visibility("default")))

extern "C" {
HWND FindWindowA(const char* class_name, const char* window_name);
BOOL GetClientRect(HWND window, RECT* rect);
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, char* path);
DWORD GetTickCount();
errno_t fopen_s(FILE** file, const char* path, const char* mode);
BOOL MoveFileExA(const char* existing, const char* replacement, DWORD flags);
BOOL DeleteFileA(const char* path);
}
#endif
