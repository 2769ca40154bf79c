// What differs between the simulator on Linux and on Windows: where the
// Documents folder is and whether a real game window is needed.
#pragma once

#include <memory>
#include <string>

#include "scenario/scenario.h"

namespace sim {

// The Documents folder the script will see in this run, or empty when its
// lookup fails. On Linux it lies in the output folder; on Windows it is the
// user's own, since the script asks the system for it.
std::string DocumentsFolder(const Scenario& scenario, const std::string& out_dir);

// The game's window with the scenario's client width, for as long as it lives.
// On Linux the window calls are answered from the scenario and nothing opens.
class GameWindow {
  public:
    explicit GameWindow(const Scenario& scenario);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    // An error message when the window is not what the scenario asked for.
    std::string problem() const;

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
    int width_ = 0;
#endif
};

// The path of the script library that sits beside the running program.
std::string DefaultScriptPath();

}  // namespace sim
