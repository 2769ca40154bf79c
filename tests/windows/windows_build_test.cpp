// The Windows build as a player gets it: the DLL's import and export tables.
// (The real DLL runs every scenario under Wine against the scenario baselines.)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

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

const std::set<std::string> kHostExports = {
    "?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z",
    "?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z",
    "?keyboardHandlerRegister@@YAXP6AXKGEHHHH@Z@Z",
    "?keyboardHandlerUnregister@@YAXP6AXKGEHHHH@Z@Z",
    "?scriptWait@@YAXK@Z",
    "?nativeInit@@YAX_K@Z",
    "?nativePush64@@YAX_K@Z",
    "?nativeCall@@YAPEA_KXZ",
};

TEST(WindowsDll, ExportsNothingAndImportsOnlyTheHostAndSystemDlls) {
    const PeTables pe = ReadPe(kBin + "/quorvel.asi");
    ASSERT_FALSE(pe.dlls.empty()) << "cannot read " << kBin << "/quorvel.asi";
    EXPECT_TRUE(pe.exports.empty()) << pe.exports.front();
    EXPECT_EQ(pe.imports.at("SCRIPTHOOKRDR2.DLL"), kHostExports);
    const std::set<std::string> system = {"KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL",
                                          "SHELL32.DLL"};
    for (const std::string& dll : pe.dlls) {
        if (dll == "SCRIPTHOOKRDR2.DLL") continue;
        const bool ucrt = dll.rfind("API-MS-WIN-CRT-", 0) == 0 || dll == "UCRTBASE.DLL";
        EXPECT_TRUE(system.count(dll) || ucrt) << "imports " << dll;
    }
}

TEST(WindowsDll, StandInHostExportsExactlyTheEightHostFunctions) {
    const PeTables pe = ReadPe(kBin + "/ScriptHookRDR2.dll");
    EXPECT_EQ(std::set<std::string>(pe.exports.begin(), pe.exports.end()), kHostExports);
    EXPECT_EQ(pe.exports.size(), kHostExports.size());
}

}  // namespace
