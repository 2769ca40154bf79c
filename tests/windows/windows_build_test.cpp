// The Windows build as a player gets it: the DLL's import and export tables.
// (The real DLL runs every scenario under Wine against the scenario baselines.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBin = QUORVEL_BIN_DIR;

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
    return output;
}

struct PeTables {
    std::set<std::string> dlls;
    std::map<std::string, std::set<std::string>> imports;  // by DLL
    std::vector<std::string> exports;
};

// What objdump shows of a PE file's import and export tables.
PeTables ReadPe(const std::string& path) {
    PeTables pe;
    std::istringstream text(Run("x86_64-w64-mingw32-objdump -p '" + path + "'"));
    std::string line, dll;
    bool in_exports = false;
    const std::regex dll_line(R"(^\s*DLL Name: (\S+))");
    const std::regex import_line(R"(^\s+[0-9a-f]+\s+[0-9]+\s+(\S+)\s*$)");
    const std::regex export_line(R"(^\s+\[\s*[0-9]+\] (\S+))");
    for (std::smatch m; std::getline(text, line);) {
        if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
            in_exports = true;
            continue;
        }
        if (in_exports) {
            if (std::regex_search(line, m, export_line)) {
                pe.exports.push_back(m[1]);
            } else {
                in_exports = false;
            }
        } else if (std::regex_search(line, m, dll_line)) {
            dll = m[1];
            for (char& c : dll) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            pe.dlls.insert(dll);
        } else if (!dll.empty() && std::regex_search(line, m, import_line)) {
            pe.imports[dll].insert(m[1]);
        } else if (line.empty()) {
            dll.clear();
        }
    }
    return pe;
}

// The host's decorated export names, from the one list of its functions.
const std::set<std::string> kHostExports = {
#define QUORVEL_HOST_FUNCTION(result, name, parameters, arguments, decorated) decorated,
#include "host_functions.inc"
#undef QUORVEL_HOST_FUNCTION
};

// The host's DLL as the loader names it: upper case.
std::string HostDllUpper() {
    std::string name = std::string(QUORVEL_HOST_LIBRARY) + ".DLL";
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TEST(WindowsDll, ExportsNothingAndImportsOnlyTheHostAndSystemDlls) {
    const PeTables pe = ReadPe(kBin + "/quorvel.asi");
    ASSERT_FALSE(pe.dlls.empty()) << "cannot read " << kBin << "/quorvel.asi";
    EXPECT_TRUE(pe.exports.empty()) << pe.exports.front();
    EXPECT_EQ(pe.imports.at(HostDllUpper()), kHostExports);
    const std::set<std::string> system = {"KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL",
                                          "SHELL32.DLL"};
    for (const std::string& dll : pe.dlls) {
        if (dll == HostDllUpper()) continue;
        const bool ucrt = dll.rfind("API-MS-WIN-CRT-", 0) == 0 || dll == "UCRTBASE.DLL";
        EXPECT_TRUE(system.count(dll) || ucrt) << "imports " << dll;
    }
}

TEST(WindowsDll, StandInHostExportsExactlyTheEightHostFunctions) {
    const PeTables pe = ReadPe(kBin + "/" + QUORVEL_HOST_LIBRARY + ".dll");
    EXPECT_EQ(std::set<std::string>(pe.exports.begin(), pe.exports.end()), kHostExports);
    EXPECT_EQ(pe.exports.size(), kHostExports.size());
}

// Every function the DLL imports from each system DLL, besides the host's
// eight: the script's own Windows calls and what the static runtime needs.
// The package's DLL and the tested one both import exactly these.
const std::map<std::string, std::set<std::string>> kSystemImports = {
    {"KERNEL32.DLL",
     {
         "CloseHandle",
         "CreateSemaphoreW",
         "DeleteCriticalSection",
         "DeleteFileA",
         "EnterCriticalSection",
         "GetCurrentThreadId",
         "GetLastError",
         "GetModuleHandleW",
         "GetProcAddress",
         "GetTickCount",
         "InitializeCriticalSection",
         "IsDBCSLeadByteEx",
         "LeaveCriticalSection",
         "LoadLibraryW",
         "MoveFileExA",
         "MultiByteToWideChar",
         "RaiseException",
         "ReleaseSemaphore",
         "RtlCaptureContext",
         "RtlLookupFunctionEntry",
         "RtlUnwindEx",
         "RtlVirtualUnwind",
         "SetLastError",
         "Sleep",
         "TlsAlloc",
         "TlsFree",
         "TlsGetValue",
         "TlsSetValue",
         "VirtualProtect",
         "VirtualQuery",
         "WaitForSingleObject",
         "WideCharToMultiByte",
     }},
    {"MSVCRT.DLL",
     {
         "___lc_codepage_func",
         "___mb_cur_max_func",
         "__iob_func",
         "__setusermatherr",
         "_amsg_exit",
         "_assert",
         "_close",
         "_close",
         "_errno",
         "_fdopen",
         "_initterm",
         "_lock",
         "_read",
         "_sopen",
         "_unlock",
         "abort",
         "calloc",
         "fclose",
         "ferror",
         "fflush",
         "fopen_s",
         "fputc",
         "fputs",
         "fread",
         "free",
         "fwrite",
         "localeconv",
         "malloc",
         "memchr",
         "memcmp",
         "memcpy",
         "memmove",
         "memset",
         "realloc",
         "strcmp",
         "strerror",
         "strlen",
         "strncmp",
         "strrchr",
         "strtol",
         "vfprintf",
         "wcslen",
     }},
    {"SHELL32.DLL",
     {
         "SHGetFolderPathA",
     }},
    {"USER32.DLL",
     {
         "FindWindowA",
         "GetClientRect",
     }},
};

void ExpectImportsAsTested(const PeTables& pe) {
    std::map<std::string, std::set<std::string>> system = pe.imports;
    EXPECT_EQ(system[HostDllUpper()], kHostExports);
    system.erase(HostDllUpper());
    for (const auto& [dll, names] : kSystemImports) {
        EXPECT_EQ(system[dll], names) << dll;
    }
    EXPECT_EQ(system.size(), kSystemImports.size());
}

TEST(WindowsDll, ImportsExactlyTheKnownFunctions) {
    const PeTables pe = ReadPe(kBin + "/quorvel.asi");
    ASSERT_FALSE(pe.dlls.empty()) << "cannot read " << kBin << "/quorvel.asi";
    ExpectImportsAsTested(pe);
}

// The package as `make package` leaves it: the DLL without debug sections, at
// most 1 MB, importing what the tested DLL imports, and linked to the debug
// file beside it, from which a debugger reads the script's symbols.
TEST(WindowsDll, PackagedDllIsSmallStrippedAndLinkedToItsDebugFile) {
    const std::string dist = std::string(QUORVEL_SOURCE_DIR) + "/build/dist";
    const std::string dll = dist + "/quorvel.asi";
    ASSERT_TRUE(fs::exists(dll)) << "run make package first";
    EXPECT_LE(fs::file_size(dll), 1024u * 1024u);
    const PeTables pe = ReadPe(dll);
    ASSERT_FALSE(pe.dlls.empty());
    EXPECT_TRUE(pe.exports.empty());
    ExpectImportsAsTested(pe);

    const std::string sections = ::Run("x86_64-w64-mingw32-objdump -h '" + dll + "'");
    EXPECT_EQ(sections.find(".debug_"), std::string::npos) << sections;
    EXPECT_NE(sections.find(".gnu_debuglink"), std::string::npos) << sections;
    const std::string debug_sections = ::Run("x86_64-w64-mingw32-objdump -h '" + dll + ".debug'");
    EXPECT_NE(debug_sections.find(".debug_info"), std::string::npos) << debug_sections;

    // The DLL keeps no symbols of its own; gdb finds them, and the lines of
    // the code, in the debug file through the link.
    const std::string symbols = ::Run("x86_64-w64-mingw32-objdump -t '" + dll + "'");
    EXPECT_EQ(symbols.find("ScriptMain"), std::string::npos) << symbols;
    const std::string gdb =
        ::Run("cd '" + dist + "' && gdb -nx -batch -ex 'info line ScriptMain' quorvel.asi 2>&1");
    EXPECT_NE(gdb.find("script_main.cpp\" starts at address"), std::string::npos) << gdb;

    // The zip holds the DLL, the player's README and the sample settings.
    const std::string zip = ::Run("unzip -l '" + dist + "/quorvel-" + QUORVEL_VERSION + ".zip'");
    for (const char* name : {"quorvel.asi", "README.txt", "quorvel-sample.ini"}) {
        EXPECT_NE(zip.find(name), std::string::npos) << zip;
    }
}

}  // namespace
