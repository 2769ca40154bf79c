// The script's entry, its frame loop with the gates in their order, and the
// keyboard table.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/output.h"
#include "menu/menu.h"
#include "runtime/keyboard.h"
#include "runtime/script_main.h"
#include "settings/settings.h"
#include "test_support.h"

namespace {

// The three texture-dictionary calls; the tests check when they appear in the trace and when they
// don't.
const char* const kTextureNatives[] = {"RequestTextureDict", "IsTextureDictLoaded",
                                       "ReleaseTextureDict"};

TEST(FrameLoop, WhilePlayerInactiveOnlyTheCameraUpdateRuns) {
    test::DirectGame game(test::ScenarioFrom(R"({"world": {"player_active": false}})"));
    InitScriptState();
    // The menu is marked open, so the textures would be requested if a pass got past the player
    // gate.
    menu_open = true;
    for (int k = 0; k < 3; ++k) {
        RunFramePass();
        game.NextFrame();
    }
    EXPECT_FALSE(settings_loaded);
    EXPECT_EQ(test::CountCalls(game.game(), "IsGameBlockingScript"), 0);
    EXPECT_EQ(test::CountCalls(game.game(), "IsGameBlockingMenu"), 0);
    for (const char* fn : kTextureNatives) EXPECT_EQ(test::CountCalls(game.game(), fn), 0) << fn;
    // The loop's own gate is the last thing each pass asks.
    const auto names = test::CallNames(game.game(), 0);
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[names.size() - 2], "GetLocalPlayer");
    EXPECT_EQ(names.back(), "IsPlayerActive");
}

TEST(FrameLoop, GatesAreAskedInOrderAndSettingsLoadOnce) {
    test::DirectGame game(test::ScenarioFrom(R"({"world": {"player_active": false}})"),
                          test::TestOutDir());
    InitScriptState();
    RunFramePass();
    EXPECT_FALSE(settings_loaded);
    game.NextFrame();
    // Second pass: the player is active but the game blocks the script, so the settings must still
    // wait.
    game->world().player_active = true;
    game->world().blocking_script = true;
    RunFramePass();
    EXPECT_FALSE(settings_loaded) << "loaded while the game blocks the script";
    game.NextFrame();
    // Third pass: no gate holds, so the settings load, and the load shows no notice.
    game->world().blocking_script = false;
    RunFramePass();
    EXPECT_TRUE(settings_loaded);
    EXPECT_TRUE(game->world().notifications.empty()) << game->world().notifications[0].text;
    // Loaded once: later passes never read the file again.
    std::filesystem::remove(sim::SettingsFilePath(game.game()));
    game.NextFrame();
    RunFramePass();
    // Had this pass read the settings again, a missing file would have been written back; its
    // absence shows there was no second load.
    EXPECT_FALSE(std::filesystem::exists(sim::SettingsFilePath(game.game())));
    // Frame 2 is the pass that loaded the settings; even there, its last four calls are the gates
    // in order.
    const auto names = test::CallNames(game.game(), 2);
    const std::vector<std::string> tail = {"GetLocalPlayer", "IsPlayerActive",
                                           "IsGameBlockingScript", "IsGameBlockingMenu"};
    ASSERT_GE(names.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()), tail);
}

TEST(FrameLoop, MenuClosedRequestsNoTextures) {
    test::DirectGame game;
    InitScriptState();
    for (int k = 0; k < 5; ++k) {
        RunFramePass();
        game.NextFrame();
    }
    for (const char* fn : kTextureNatives) EXPECT_EQ(test::CountCalls(game.game(), fn), 0) << fn;
}

TEST(FrameLoop, TexturesAreRequestedUntilAllThreeLoad) {
    // "boot_flow" never loads: every pass asks for all three again and never
    // asks about the third.
    test::DirectGame game(test::ScenarioFrom(
        R"({"world": {"texture_load_frames": {"menu_textures": 0, "boot_flow": -1}}})"));
    InitScriptState();
    menu_open = true;
    for (int k = 0; k < 4; ++k) {
        RunFramePass();
        // Each pass requests all three dictionaries while any of them is still unloaded.
        EXPECT_EQ(test::CountCalls(game.game(), "RequestTextureDict", k), 3) << "pass " << k;
        game.NextFrame();
    }
    for (const sim::TraceEntry* call : test::Calls(game.game(), "IsTextureDictLoaded")) {
        EXPECT_NE(call->args[0], "pausemenu_textures");
    }
    EXPECT_FALSE(menu.textures_loaded);

    // Once all three load, the requests stop.
    game->world().textures["boot_flow"].load_frames = 0;
    RunFramePass();
    EXPECT_TRUE(menu.textures_loaded);
    const auto requests = test::Calls(game.game(), "RequestTextureDict");
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[requests.size() - 3]->args[0], "menu_textures");
    EXPECT_EQ(requests[requests.size() - 2]->args[0], "boot_flow");
    EXPECT_EQ(requests[requests.size() - 1]->args[0], "pausemenu_textures");
    game.NextFrame();
    RunFramePass();
    // On the pass after all three loaded, not one request is made.
    EXPECT_EQ(test::CountCalls(game.game(), "RequestTextureDict", game->frame()), 0);
}

TEST(ScriptEntry, AttachRegistersAndDetachUnregistersInTheSameOrder) {
    // Loads the built script into a simulation; its first two and last two calls must be the
    // registrations and unregistrations in matching order.
    sim::Simulation simulation({}, test::TestOutDir(), QUORVEL_SCRIPT_PATH);
    simulation.Load();
    simulation.RunFrame();
    simulation.Unload();
    const auto names = test::CallNames(simulation.game());
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "scriptRegister");
    EXPECT_EQ(names[1], "keyboardHandlerRegister");
    EXPECT_EQ(names[names.size() - 2], "scriptUnregister");
    EXPECT_EQ(names[names.size() - 1], "keyboardHandlerUnregister");
    EXPECT_TRUE(simulation.game().errors.empty());
}

TEST(ScriptEntry, EachLoadStartsFromFreshState) {
    // Two runs in one process. The first changes the program's state: starting
    // the camera shows the start notice, once per load. A second load that saw
    // that state would start the camera without it.
    const char* start_camera = R"({"frames": 4, "events": [
        {"frame": 1, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"]},
        {"frame": 2, "release": ["0x6DB8C62F"]}]})";
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        sim::Simulation simulation(test::ScenarioFrom(start_camera), test::TestOutDir(),
                                   QUORVEL_SCRIPT_PATH);
        simulation.RunAll();
        simulation.Unload();
        const auto& notifications = simulation.game().world().notifications;
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_EQ(notifications[0].frame, 1);
        runs.push_back(test::CallNames(simulation.game()));
    }
    // The two runs must make the same calls in the same order, as the first did from a fresh
    // start.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(KeyboardTable, KeepsTheLastMessagePerKeyAndDropsCodesPastTheTable) {
    test::DirectGame game;
    OnKeyboardMessage(254, 1, 0, 0, 1, 2, 3);
    // A message in frame 0 is stamped 100000 ms.
    EXPECT_EQ(KeyStateTable[254].time_ms, 100000u);
    EXPECT_EQ(KeyStateTable[254].arg7, 3);

    const KeyState before = KeyStateTable[0];
    // Code 255 is already past the table, as is 4096; neither may write any entry, checked by arg5
    // never becoming 9.
    OnKeyboardMessage(255, 1, 0, 0, 9, 9, 9);
    OnKeyboardMessage(4096, 1, 0, 0, 9, 9, 9);
    EXPECT_EQ(KeyStateTable[0].arg5, before.arg5);
    for (const KeyState& state : KeyStateTable) EXPECT_NE(state.arg5, 9);

    OnKeyboardMessage(65, 1, 0, 0, 1, 0, 0);
    game.NextFrame();
    OnKeyboardMessage(65, 1, 0, 0, -1, 1, 1);
    // One frame later the stamp is 100033, and the later message replaced the earlier one for key
    // 65.
    EXPECT_EQ(KeyStateTable[65].time_ms, 100033u);
    EXPECT_EQ(KeyStateTable[65].arg5, -1);
    EXPECT_EQ(KeyStateTable[65].arg6, 1);
}

// The command-line tool over the idle scenario, as a user runs it.
TEST(QuorvelSim, IdleRunTracesRegistrationsGatesAndOneWaitPerFrame) {
    const std::string out = test::TestOutDir();
    const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + QUORVEL_SOURCE_DIR +
                                "/scenarios/idle.json --out " + out + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream trace(out + "/trace.jsonl");
    std::vector<nlohmann::json> lines;
    // The trace is one JSON object a line.
    for (std::string line; std::getline(trace, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["fn"], "scriptRegister");
    EXPECT_EQ(lines[1]["fn"], "keyboardHandlerRegister");
    std::map<int, std::vector<std::string>> by_frame;
    for (const auto& line : lines) by_frame[line["frame"].get<int>()].push_back(line["fn"]);
    // Each of frames 0 to 59 must end with the four gates and then exactly one scriptWait.
    for (int k = 0; k < 60; ++k) {
        const auto& names = by_frame[k];
        ASSERT_GE(names.size(), 5u) << "frame " << k;
        EXPECT_EQ(std::count(names.begin(), names.end(), "scriptWait"), 1) << "frame " << k;
        const std::vector<std::string> tail = {"GetLocalPlayer", "IsPlayerActive",
                                               "IsGameBlockingScript", "IsGameBlockingMenu",
                                               "scriptWait"};
        EXPECT_EQ(std::vector<std::string>(names.end() - 5, names.end()), tail) << "frame " << k;
    }
    EXPECT_TRUE(std::filesystem::exists(out + "/state.json"));
}

TEST(QuorvelSim, BadScenarioExitsTwoNamingTheKey) {
    const std::string out = test::TestOutDir();
    // The key player_activ is misspelt, so the scenario must be rejected.
    std::ofstream(out + "/bad.json") << R"({"frames": 10, "world": {"player_activ": true}})";
    const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + out + "/bad.json --out " +
                                out + "/run 2> " + out + "/stderr.txt";
    const int status = std::system(command.c_str());
    // The tool must exit normally, not through a signal, and with status 2, naming the bad key on
    // stderr.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(out + "/stderr.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find("player_activ"), std::string::npos) << message;
}

}  // namespace
