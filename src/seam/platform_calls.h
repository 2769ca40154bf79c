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
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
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
// The runtime library's flags for opening a file by descriptor.
#define _O_WRONLY 0x0001
#define _O_CREAT 0x0100
#define _O_EXCL 0x0400
#define _O_BINARY 0x8000
#define _SH_DENYNO 0x40
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080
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
errno_t _sopen_s(int* descriptor, const char* path, int flags, int share, int permission);
FILE* _fdopen(int descriptor, const char* mode);
int _close(int descriptor);
}
#endif
