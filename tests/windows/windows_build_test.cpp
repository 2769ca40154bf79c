// The Windows build as a player gets it: the DLL's tables, and the real DLL
// run under Wine by the Windows simulator, trace for trace against the Linux
// build of the same scenario.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBin = QUORVEL_BIN_DIR;

// Wine, headless and quiet, in a prefix of the build's own; windows need a
// display, so without one the run gets a virtual one.
std::string Wine() {
    // A crash must fail the test, not wait in Wine's debugger.
    std::string command = std::string("WINEPREFIX='") + QUORVEL_WINE_PREFIX +
                          "' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d' ";
    // Wine keeps windows within the screen: make it larger than any scenario's window.
    if (!std::getenv("DISPLAY")) command += "xvfb-run -a -s '-screen 0 4096x2304x24' ";
    return command + "timeout 600 wine ";
}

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

std::vector<nlohmann::json> ReadTrace(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Equal, with numbers compared to 1e-4: the two builds share the arithmetic
// but not the C runtime's sine and cosine.
bool Close(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) {
        return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!Close(a[i], b[i])) return false;
        }
        return true;
    }
    return a == b;
}

std::vector<std::string> Scenarios() {
    std::vector<std::string> paths;
    for (const char* dir : {"/scenarios", "/tests/scenarios"}) {
        const fs::path folder = std::string(QUORVEL_SOURCE_DIR) + dir;
        if (!fs::exists(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".json") paths.push_back(entry.path().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Wine links a new prefix's Documents folder to the user's home; the runs get a
// folder of their own inside the prefix instead, so they write only under the
// build folder and never meet another run's files.
void KeepDocumentsInPrefix() {
    Run(Wine() + "cmd /c exit > /dev/null 2>&1");
    const fs::path users = fs::path(QUORVEL_WINE_PREFIX) / "drive_c" / "users";
    for (const fs::directory_entry& user : fs::directory_iterator(users)) {
        const fs::path documents = user.path() / "Documents";
        if (!fs::is_symlink(documents)) continue;
        fs::remove(documents);
        fs::create_directory(documents);
    }
}

TEST(WindowsDll, RunsEveryScenarioAsTheLinuxBuildDoes) {
    const std::vector<std::string> scenarios = Scenarios();
    ASSERT_FALSE(scenarios.empty());
    KeepDocumentsInPrefix();
    const fs::path out = fs::path(QUORVEL_TEST_OUT) / "windows";
    for (const std::string& scenario : scenarios) {
        const std::string name = fs::path(scenario).stem().string();
        SCOPED_TRACE(name);
        // The real Documents folder cannot be made to vanish under Wine.
        std::ifstream text(scenario);
        const std::string body((std::istreambuf_iterator<char>(text)), {});
        if (std::regex_search(body, std::regex(R"("documents"\s*:\s*null)"))) continue;

        const fs::path linux_out = out / name / "linux";
        const fs::path windows_out = out / name / "windows";
        fs::remove_all(out / name);
        const int linux_status = std::system((kBin + "/quorvel-sim run '" + scenario + "' --out '" +
                                              linux_out.string() + "' > /dev/null 2>&1")
                                                 .c_str());
        const int windows_status =
            std::system((Wine() + "'" + kBin + "/quorvel-sim.exe' run '" + scenario + "' --out '" +
                         windows_out.string() + "' > /dev/null 2>&1")
                            .c_str());
        EXPECT_EQ(linux_status, windows_status);

        const auto linux_trace = ReadTrace((linux_out / "trace.jsonl").string());
        const auto windows_trace = ReadTrace((windows_out / "trace.jsonl").string());
        ASSERT_FALSE(linux_trace.empty());
        ASSERT_EQ(linux_trace.size(), windows_trace.size());
        for (size_t i = 0; i < linux_trace.size(); ++i) {
            const auto& a = linux_trace[i];
            const auto& b = windows_trace[i];
            ASSERT_EQ(a["frame"], b["frame"]) << "line " << i;
            ASSERT_EQ(a["fn"], b["fn"]) << "line " << i;
            const std::string fn = a["fn"];
            if (fn == "scriptRegister" || fn == "scriptUnregister") continue;  // names the module
            EXPECT_TRUE(Close(a["args"], b["args"]))
                << "line " << i << " " << fn << ": " << a["args"] << " vs " << b["args"];
            EXPECT_TRUE(Close(a.value("ret", nlohmann::json()), b.value("ret", nlohmann::json())))
                << "line " << i << " " << fn << ": " << a.value("ret", nlohmann::json()) << " vs "
                << b.value("ret", nlohmann::json());
        }
        nlohmann::json linux_state, windows_state;
        std::ifstream(linux_out / "state.json") >> linux_state;
        std::ifstream(windows_out / "state.json") >> windows_state;
        EXPECT_EQ(linux_state["settings_file"], windows_state["settings_file"]);
    }
}

}  // namespace
