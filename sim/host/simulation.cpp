/*
 * Drives one run of the script. The constructor lays out the output folder and builds the game and
 * its window. Load loads the script library with a freshly reset host state. Each RunFrame
 * delivers that frame's keyboard messages and resumes the script's fiber once. Unload frees the
 * library after the last frame. Every step that can hand control to the script sets the current
 * game to game_ for its duration and clears it afterwards.
 */
#include "host/simulation.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "host/host.h"

namespace sim {

namespace fs = std::filesystem;

// The game folder and the settings file are looked for under the folder DocumentsFolder gives for
// the absolute output path. An empty result means there is nothing to lay out. The settings file
// is removed on every run first. A scenario file listed under the same path is then written after
// that removal, so it is the one the run sees.
void PrepareDocuments(const Scenario& scenario, const std::string& out_dir) {
    fs::create_directories(out_dir);
    const std::string folder = DocumentsFolder(scenario, fs::absolute(out_dir).string());
    if (folder.empty()) return;
    const fs::path documents = folder;
    const fs::path game_folder = documents / "Rockstar Games" / "Red Dead Redemption 2";
    fs::create_directories(documents);
    std::error_code error;
    fs::remove(game_folder / "quorvel.ini", error);
    if (scenario.game_folder) {
        fs::create_directories(game_folder);
    } else {
        fs::remove(game_folder, error);  // only when empty: never a user's files
    }
    for (const auto& [path, text] : scenario.files) {
        const fs::path file = documents / path;
        fs::create_directories(file.parent_path());
        // Binary mode writes the text's bytes unchanged, with no newline translation.
        std::ofstream(file, std::ios::binary) << text;
    }
}

// The comma expression runs PrepareDocuments on the scenario before the scenario is moved into
// game_, which is the first member built. window_ is built next from game_'s scenario. A window
// problem does not stop construction; it is passed to the game as an error.
Simulation::Simulation(Scenario scenario, const std::string& out_dir, std::string script_path)
    : game_((PrepareDocuments(scenario, out_dir), std::move(scenario)),
            fs::absolute(out_dir).lexically_normal().string()),
      window_(game_.scenario()),
      script_path_(std::move(script_path)) {
    const std::string problem = window_.problem();
    if (!problem.empty()) game_.Error(problem);
}

Simulation::~Simulation() {
    Unload();
}

// A loaded library returns at once. The host state is reset before loading because loading runs
// the library's entry, which registers with Host(). Without the reset, an entry, keyboard handler
// or fiber left from an earlier load would still be there.
void Simulation::Load() {
    if (library_) return;
    SetCurrentGame(&game_);
    HostState& host = Host();
    host = HostState{};
    host.module_name = fs::path(script_path_).filename().string();
    library_ = std::make_unique<ScriptLibrary>(script_path_);
    SetCurrentGame(nullptr);
}

void Simulation::RunFrame() {
    Load();
    SetCurrentGame(&game_);
    HostState& host = Host();
    // Frames are numbered from zero. next_frame_ moves on before the script runs, so frames_run
    // already counts this frame.
    const int k = next_frame_++;
    game_.BeginFrame(k);
    for (const KeyMessage& key : game_.key_messages()) {
        nlohmann::json args = {key.code};
        for (int32_t arg : key.args) args.push_back(arg);
        game_.TraceHost("OnKeyboardMessage", args);
        if (host.keyboard) {
            // Every message is traced even when no keyboard handler is registered. at() relies on
            // the three arguments that ReadKey always supplies.
            host.keyboard(key.code, 1, 0, 0, key.args.at(0), key.args.at(1), key.args.at(2));
        }
    }
    if (host.entry) {
        // The fiber is made at the first frame that finds a registered entry, and each later frame
        // resumes that same fiber once.
        if (!host.fiber) host.fiber = std::make_unique<Fiber>(host.entry);
        host.fiber->Resume();
    }
    game_.EndFrame();
    SetCurrentGame(nullptr);
}

void Simulation::RunAll() {
    Load();
    while (next_frame_ < game_.scenario().frames) RunFrame();
}

void Simulation::Unload() {
    if (!library_) return;
    SetCurrentGame(&game_);
    // The unload comes after the last frame.
    game_.BeginFrame(next_frame_);
    // The detach runs inside frame next_frame_, and the fiber is released only after the library
    // is gone.
    library_.reset();
    Host().fiber.reset();
    SetCurrentGame(nullptr);
}

}  // namespace sim
