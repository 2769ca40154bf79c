// One run of the script in the simulated game: load the script, run its
// frames against the scenario, unload it.
#pragma once

#include <memory>
#include <string>

#include "game/game.h"
#include "game/platform.h"
#include "host/script_library.h"
#include "scenario/scenario.h"

namespace sim {

// Lays out the output folder as the scenario describes it: the Documents
// folder, the game's folder in it or not, the scenario's files, and no
// settings file left from an earlier run.
void PrepareDocuments(const Scenario& scenario, const std::string& out_dir);

class Simulation {
  public:
    // Prepares the output folder (the Documents folder and the scenario's files)
    // and the game. The script is not loaded yet.
    Simulation(Scenario scenario, const std::string& out_dir, std::string script_path);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Game& game() { return game_; }
    // Loads the script; its entry registers with the host.
    void Load();
    // Runs the next frame: events, keyboard messages, one pass of the script.
    void RunFrame();
    // Loads the script if needed and runs every remaining frame of the scenario.
    void RunAll();
    // Unloads the script; its entry unregisters from the host.
    void Unload();
    int frames_run() const { return next_frame_; }

  private:
    Game game_;
    GameWindow window_;
    std::string script_path_;
    std::unique_ptr<ScriptLibrary> library_;
    int next_frame_ = 0;
};

}  // namespace sim
