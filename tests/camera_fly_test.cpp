// The demonstration flight, run the way the command-line tool runs it.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/output.h"
#include "runtime/version.h"
#include "test_support.h"

namespace {

TEST(FlyScenario, FliesAndLeavesThePlayerUprightOnTheGround) {
    // The scenario file comes from the source tree; the run writes under the test output folder
    // and loads the script from the configured path.
    sim::Simulation simulation(sim::LoadScenario(QUORVEL_SOURCE_DIR "/scenarios/fly.json"),
                               test::TestOutDir(), QUORVEL_SCRIPT_PATH);
    simulation.RunAll();
    const sim::Game& game = simulation.game();
    // The streamed message is evaluated only when the assertion fails, that is when errors is not
    // empty, so front() always has an element to name.
    ASSERT_TRUE(game.errors.empty()) << game.errors.front();
    EXPECT_EQ(simulation.frames_run(), 150);

    // It flew: forward, up, turned, zoomed and rolled.
    ASSERT_FALSE(game.camera_path.empty());
    const sim::Vec3 start = game.camera_path.front().second;
    const sim::Vec3 end = game.camera_path.back().second;
    // Ground distance in the x-y plane only; the climb is checked separately on z.
    EXPECT_GT(std::hypot(end.x - start.x, end.y - start.y), 20.0f);
    EXPECT_GT(end.z, start.z + 10.0f);
    // Each extreme starts at the value that fails its check: with no SetCameraFov call min_fov
    // stays 50, and with no positive roll or heading argument the maxima stay 0.
    float min_fov = 50.0f, max_roll = 0.0f, max_heading = 0.0f;
    for (const sim::TraceEntry* call : test::Calls(game, "SetCameraFov")) {
        min_fov = std::min(min_fov, call->args[1].get<float>());
    }
    for (const sim::TraceEntry* call : test::Calls(game, "SetCameraRotation")) {
        max_roll = std::max(max_roll, call->args[2].get<float>());
        max_heading = std::max(max_heading, call->args[3].get<float>());
    }
    EXPECT_LT(min_fov, 50.0f);
    EXPECT_GT(max_roll, 0.0f);
    EXPECT_GT(max_heading, 0.0f);

    // What state.json shows at the end.
    const nlohmann::json state = sim::StateJson(game);
    EXPECT_EQ(state["cameras"].size(), 0u);
    EXPECT_EQ(state["cameras_destroyed"], 1);
    EXPECT_EQ(state["scripted_view"], false);
    EXPECT_EQ(state["player"]["input_enabled"], true);
    const nlohmann::json& character = state["character"];
    // Exact float equality: the character must stand precisely one unit above the ground height
    // that state.json reports.
    EXPECT_EQ(character["position"][2].get<float>(), state["ground_z"].get<float>() + 1.0f);
    EXPECT_EQ(character["rotation"][0], 0.0);
    EXPECT_EQ(character["rotation"][1], 0.0);
    EXPECT_EQ(character["opacity"], 255);
    EXPECT_EQ(character["flag_a"], false);
    EXPECT_EQ(character["flag_e"], false);
    ASSERT_GE(state["notifications"].size(), 1u);
    // The expected text is joined at compile time from the version and author macros.
    EXPECT_EQ(state["notifications"][0]["text"],
              "Quorvel v" QUORVEL_VERSION " ~n~by \"" QUORVEL_AUTHOR "\"");
}

}  // namespace
