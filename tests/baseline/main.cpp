// quorvel-baseline: runs a scenario folder's scenario in the simulator and
// holds what it wrote against the folder's baseline, or rewrites the baseline.
//
//   quorvel-baseline check FOLDER --sim PATH --out DIR [--wine PREFIX]
//   quorvel-baseline rebaseline FOLDER... --sim PATH --out DIR
//
// A folder holds baseline.json ({"scenario": path from the folder,
// "capture": frames as quorvel-sim's --capture takes them}) and the baseline:
// trace.jsonl, state.json, quorvel.ini when the run leaves a settings file,
// and frames/NNNN.svg for the captured frames.
//
// Exit status: 0 the run agrees with the baseline (or the baseline was
// written), 1 it does not or the run failed, 2 a bad command line or folder,
// 77 a scenario the Windows build cannot reproduce under Wine.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "compare.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kSkipped = 77;

struct Options {
    std::string command;
    std::vector<fs::path> folders;
    std::string sim;
    fs::path out;
    std::string wine_prefix;  // empty: the Linux build
};

struct Manifest {
    fs::path scenario;
    std::string capture;  // empty: no frames
    std::vector<int> frames;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The frames of a --capture list such as "10,20-30".
bool ParseFrames(const std::string& text, std::vector<int>& frames) {
    std::string item;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') {
            item += text[i];
            continue;
        }
        const size_t dash = item.find('-');
        char* end = nullptr;
        const long first = std::strtol(item.c_str(), &end, 10);
        if (end == item.c_str() || (dash == std::string::npos ? *end != '\0' : *end != '-')) {
            return false;
        }
        long last = first;
        if (dash != std::string::npos) {
            const char* tail = item.c_str() + dash + 1;
            last = std::strtol(tail, &end, 10);
            if (end == tail || *end != '\0') return false;
        }
        if (first < 0 || last < first) return false;
        for (long k = first; k <= last; ++k) frames.push_back(static_cast<int>(k));
        item.clear();
    }
    return true;
}

bool ReadManifest(const fs::path& folder, Manifest& manifest, std::string& problem) {
    const fs::path path = folder / "baseline.json";
    const json doc = json::parse(ReadFile(path), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = path.string() + " is missing or not a JSON object";
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "scenario" && key != "capture") {
            problem = path.string() + ": unknown key " + key;
            return false;
        }
    }
    if (!doc.contains("scenario") || !doc["scenario"].is_string()) {
        problem = path.string() + ": \"scenario\" must name the scenario file";
        return false;
    }
    manifest.scenario = (folder / doc["scenario"].get<std::string>()).lexically_normal();
    if (!fs::is_regular_file(manifest.scenario)) {
        problem = path.string() + ": no scenario file " + manifest.scenario.string();
        return false;
    }
    if (doc.contains("capture")) {
        if (!doc["capture"].is_string() ||
            !ParseFrames(doc["capture"].get<std::string>(), manifest.frames)) {
            problem = path.string() + ": \"capture\" must be frames like \"10,20-30\"";
            return false;
        }
        manifest.capture = doc["capture"].get<std::string>();
    }
    return true;
}

// Wine, headless and quiet, in the build's own prefix; windows need a display,
// so without one the run gets a virtual one larger than any scenario's window.
std::string WineCommand(const std::string& prefix) {
    // A crash must fail the run, not wait in Wine's debugger.
    std::string command = "WINEPREFIX=" + Quoted(prefix) +
                          " WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe=d' ";
    if (!std::getenv("DISPLAY")) command += "xvfb-run -a -s '-screen 0 4096x2304x24' ";
    return command + "timeout 600 wine ";
}

// Wine links the prefix's Documents folder to the home folder; runs must
// write only under the build folder, so the prefix gets a folder of its own.
// An empty string, or what went wrong.
std::string PrepareWinePrefix(const std::string& prefix) {
    const fs::path users = fs::path(prefix) / "drive_c" / "users";
    if (!fs::is_directory(users)) {
        const std::string command = WineCommand(prefix) + "wineboot -i > /dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::is_directory(users)) {
            return "cannot make the Wine prefix " + prefix;
        }
    }
    for (const auto& user : fs::directory_iterator(users)) {
        const fs::path documents = user.path() / "Documents";
        if (!fs::is_symlink(documents)) continue;
        std::error_code error;
        fs::remove(documents, error);
        fs::create_directories(documents, error);
        if (error) return "cannot make " + documents.string() + ": " + error.message();
    }
    return "";
}

// Runs the scenario into run_dir; an empty string, or what went wrong.
std::string RunScenario(const Options& options, const Manifest& manifest, const fs::path& run_dir) {
    std::error_code error;
    fs::remove_all(run_dir, error);
    fs::create_directories(run_dir);
    if (!options.wine_prefix.empty()) {
        const std::string problem = PrepareWinePrefix(options.wine_prefix);
        if (!problem.empty()) return problem;
    }
    const fs::path log = run_dir.string() + ".log";
    std::string command = options.wine_prefix.empty() ? "" : WineCommand(options.wine_prefix);
    command += Quoted(options.sim) + " run " + Quoted(fs::absolute(manifest.scenario).string()) +
               " --out " + Quoted(fs::absolute(run_dir).string());
    if (!manifest.capture.empty()) command += " --capture " + Quoted(manifest.capture);
    command += " > " + Quoted(log.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        return "the simulator failed (status " + std::to_string(status) + "): " + command + "\n" +
               ReadFile(log);
    }
    return "";
}

std::string FrameName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frames/%04d.svg", frame);
    return name;
}

// The files of a baseline as a run produced them, by their name in the folder.
std::vector<std::pair<std::string, std::string>> Produced(const Manifest& manifest,
                                                          const fs::path& run_dir) {
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back("trace.jsonl", ReadFile(run_dir / "trace.jsonl"));
    const std::string state = ReadFile(run_dir / "state.json");
    files.emplace_back("state.json", state);
    // The settings file wherever the run kept it (under Wine, Wine's own
    // Documents folder): state.json carries its bytes.
    const json doc = json::parse(state, nullptr, false);
    if (!doc.is_discarded() && doc.is_object() && doc.value("settings_file", json()).is_string()) {
        files.emplace_back("quorvel.ini", doc["settings_file"].get<std::string>());
    }
    for (int frame : manifest.frames) {
        files.emplace_back(FrameName(frame), ReadFile(run_dir / FrameName(frame)));
    }
    return files;
}

std::string CompareFile(const std::string& name, const std::string& expected,
                        const std::string& got) {
    if (name == "trace.jsonl") return baseline::CompareTrace(expected, got);
    if (name == "state.json") return baseline::CompareJson(expected, got);
    return baseline::CompareText(expected, got);
}

// A scenario with no Documents folder cannot be reproduced under Wine.
bool NeedsMissingDocuments(const Manifest& manifest) {
    const json scenario = json::parse(ReadFile(manifest.scenario), nullptr, false, true);
    return scenario.is_object() && scenario.contains("documents") &&
           scenario["documents"].is_null();
}

int Check(const Options& options, const fs::path& folder) {
    Manifest manifest;
    std::string problem;
    if (!ReadManifest(folder, manifest, problem)) {
        std::cerr << "quorvel-baseline: " << problem << "\n";
        return 2;
    }
    const std::string name = folder.filename().string();
    if (!options.wine_prefix.empty() && NeedsMissingDocuments(manifest)) {
        std::cout << name << ": skipped, Wine always has a Documents folder\n";
        return kSkipped;
    }
    const fs::path run_dir = options.out / name;
    problem = RunScenario(options, manifest, run_dir);
    if (!problem.empty()) {
        std::cerr << name << ": " << problem << "\n";
        return 1;
    }
    int differences = 0;
    const auto produced = Produced(manifest, run_dir);
    bool settings_left = false;
    for (const auto& file : produced) settings_left = settings_left || file.first == "quorvel.ini";
    if (fs::exists(folder / "quorvel.ini") && !settings_left) {
        std::cerr << name << ": quorvel.ini: the baseline has a settings file, the run left none\n";
        ++differences;
    }
    for (const auto& [file, text] : produced) {
        const fs::path expected = folder / file;
        if (!fs::exists(expected)) {
            std::cerr << name << ": " << file << ": not in the baseline (make rebaseline)\n";
            ++differences;
            continue;
        }
        const std::string difference = CompareFile(file, ReadFile(expected), text);
        if (difference.empty()) continue;
        std::cerr << name << ": " << file << ": " << difference << "\n";
        ++differences;
    }
    if (differences > 0) {
        std::cerr << name << ": the run differs from the baseline in " << differences
                  << " file(s); the run's output is in " << run_dir.string()
                  << "; if the change is meant, `make rebaseline` and review its diff\n";
        return 1;
    }
    std::cout << name << ": agrees with its baseline (" << produced.size() << " files)\n";
    return 0;
}

int Rebaseline(const Options& options, const fs::path& folder) {
    Manifest manifest;
    std::string problem;
    if (!ReadManifest(folder, manifest, problem)) {
        std::cerr << "quorvel-baseline: " << problem << "\n";
        return 2;
    }
    const std::string name = folder.filename().string();
    const fs::path run_dir = options.out / name;
    problem = RunScenario(options, manifest, run_dir);
    if (!problem.empty()) {
        std::cerr << name << ": not rewritten: " << problem << "\n";
        return 1;
    }
    // Exactly the produced files: a settings file or frames no longer made go.
    std::vector<std::string> changed;
    const auto produced = Produced(manifest, run_dir);
    std::vector<fs::path> stale = {folder / "quorvel.ini"};
    if (fs::is_directory(folder / "frames")) {
        for (const auto& entry : fs::directory_iterator(folder / "frames")) {
            stale.push_back(entry.path());
        }
    }
    for (const fs::path& path : stale) {
        bool kept = false;
        for (const auto& file : produced) kept = kept || folder / file.first == path;
        if (!kept && fs::remove(path)) changed.push_back(path.lexically_relative(folder).string());
    }
    for (const auto& [file, text] : produced) {
        const fs::path path = folder / file;
        if (fs::exists(path) && ReadFile(path) == text) continue;
        fs::create_directories(path.parent_path());
        if (!WriteFile(path, text)) {
            std::cerr << name << ": cannot write " << path.string() << "\n";
            return 1;
        }
        changed.push_back(file);
    }
    std::error_code error;
    if (manifest.frames.empty()) fs::remove(folder / "frames", error);  // only when empty
    std::cout << name << ": ";
    if (changed.empty()) std::cout << "unchanged";
    for (size_t i = 0; i < changed.size(); ++i) std::cout << (i ? ", " : "rewrote ") << changed[i];
    std::cout << "\n";
    return 0;
}

int Usage(const std::string& problem) {
    std::cerr << "quorvel-baseline: " << problem << "\n"
              << "usage: quorvel-baseline check FOLDER --sim PATH --out DIR [--wine PREFIX]\n"
              << "       quorvel-baseline rebaseline FOLDER... --sim PATH --out DIR\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2) return Usage("expected check or rebaseline");
    options.command = argv[1];
    if (options.command != "check" && options.command != "rebaseline") {
        return Usage("unknown command " + options.command);
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0) {
            options.folders.emplace_back(fs::path(arg).lexically_normal());
            // "tests/scenarios/tour/" names the folder tour.
            if (options.folders.back().filename().empty()) {
                options.folders.back() = options.folders.back().parent_path();
            }
            continue;
        }
        if (i + 1 >= argc) return Usage("missing value after " + arg);
        if (arg == "--sim") {
            options.sim = argv[++i];
        } else if (arg == "--out") {
            options.out = argv[++i];
        } else if (arg == "--wine") {
            options.wine_prefix = argv[++i];
        } else {
            return Usage("unknown option " + arg);
        }
    }
    if (options.folders.empty()) return Usage("no scenario folder");
    if (options.sim.empty() || options.out.empty()) return Usage("--sim and --out are required");
    if (options.command == "check") {
        if (options.folders.size() != 1) return Usage("check takes one folder");
        return Check(options, options.folders.front());
    }
    if (!options.wine_prefix.empty()) return Usage("baselines are written from the Linux build");
    int status = 0;
    for (const fs::path& folder : options.folders)
        status = std::max(status, Rebaseline(options, folder));
    return status;
}
