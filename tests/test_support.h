// Helpers shared by the tests: a simulated game the test drives directly, and
// queries over its trace.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "host/simulation.h"
#include "render/markup.h"
#include "scenario/scenario.h"

namespace test {

// A game set up as the current host, in frame 0, for calling script functions
// directly. Frames advance with NextFrame().
class DirectGame {
  public:
    // With an output folder, the scenario's Documents folder and files are laid
    // out in it first.
    explicit DirectGame(sim::Scenario scenario = {}, const std::string& out_dir = ".")
        : game_(Prepared(std::move(scenario), out_dir), out_dir) {
        sim::SetCurrentGame(&game_);
        game_.BeginFrame(0);
    }
    ~DirectGame() {
        game_.EndFrame();
        sim::SetCurrentGame(nullptr);
    }
    sim::Game& game() { return game_; }
    sim::Game* operator->() { return &game_; }
    void NextFrame() {
        game_.EndFrame();
        game_.BeginFrame(game_.frame() + 1);
    }

  private:
    static sim::Scenario Prepared(sim::Scenario scenario, const std::string& out_dir) {
        if (out_dir != ".") sim::PrepareDocuments(scenario, out_dir);
        return scenario;
    }
    sim::Game game_;
};

// Sets client_width for one test and puts the old value back afterwards.
class ClientWidth {
  public:
    explicit ClientWidth(int32_t width) : saved_(client_width) { client_width = width; }
    ~ClientWidth() { client_width = saved_; }
    ClientWidth(const ClientWidth&) = delete;
    ClientWidth& operator=(const ClientWidth&) = delete;

  private:
    int32_t saved_;
};

// The names of the calls in the trace, optionally only those of one frame.
std::vector<std::string> CallNames(const sim::Game& game, int frame = -2);
// How many calls of a name the trace holds (in one frame, or in all).
int CountCalls(const sim::Game& game, const std::string& fn, int frame = -2);
// The calls of a name, in order.
std::vector<const sim::TraceEntry*> Calls(const sim::Game& game, const std::string& fn);

// A scenario parsed from JSON text; a test fails on a bad one.
sim::Scenario ScenarioFrom(const std::string& json);
// A fresh output folder for one test.
std::string TestOutDir();

}  // namespace test
