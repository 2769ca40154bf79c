// The settings file as a new player meets it, each case a run of the script in
// the simulated game: read-only files, the reset control held while the ADJUST
// SPEED page is built, long paths, files left beside the settings file, a
// corrupt byte, a folder in the file's place, and the layout a save keeps.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "game/output.h"
#include "host/simulation.h"
#include "runtime/version.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsFile = "Rockstar Games/Red Dead Redemption 2/quorvel.ini";
constexpr const char* kFailure = "Quorvel: Unable to save config file ";
constexpr const char* kResetNotice = "Reset Default Speed Settings.";
// The part of the settings path after the Documents folder, as the script writes it.
constexpr size_t kPathAfterDocuments =
    sizeof "\\Rockstar Games\\Red Dead Redemption 2\\quorvel.ini" - 1;

const char kDefaultFile[] =
    "; Quorvel v" QUORVEL_VERSION " by " QUORVEL_AUTHOR
    ".\r\n[config]\r\n\r\n\r\n[duzezav]\r\n"
    "player_moves_with_camera = true\r\nduzezav_move_speed = 0.000000\r\n"
    "duzezav_rotation_speed = 0.000000\r\nduzezav_height_speed = 0.000000\r\n";
const char kOldFile[] =
    "; kept by hand\r\n[duzezav]\r\nplayer_moves_with_camera = true\r\n"
    "duzezav_move_speed = 12.000000\r\nmine = 1\r\n";

// The camera on in frame 1, the settings menu open in frame 3.
constexpr const char* kOpenMenu =
    R"({"frame": 1, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"]},
       {"frame": 2, "release": ["0x6DB8C62F"]},
       {"frame": 3, "press": ["0x171910DC"]})";
// Then SELECT on "Adjust Speed" in frame 4.
constexpr const char* kEnterAdjustSpeed = R"(, {"frame": 4, "press": ["0x43DBF61F"]})";
// Then down to "Save Settings to ini" and SELECT, in frame 8.
constexpr const char* kSave =
    R"(, {"frame": 5, "press": ["0x05CA7C52"]}, {"frame": 6, "press": ["0x05CA7C52"]},
       {"frame": 7, "press": ["0x05CA7C52"]}, {"frame": 8, "press": ["0x43DBF61F"]})";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FolderNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A Documents folder name that makes the settings path `length` characters
// long, split into folders short enough for the file system.
std::string DocumentsForPathLength(const std::string& out, size_t length) {
    const size_t absolute = length - kPathAfterDocuments;
    EXPECT_GT(absolute, out.size() + 2) << "the test's output folder is too long";
    const size_t wanted = absolute - out.size() - 1;
    std::string name;
    while (name.size() < wanted) {
        name += (name.size() % 100 == 99 && name.size() + 1 < wanted) ? '/' : 'd';
    }
    EXPECT_EQ(out.size() + 1 + name.size() + kPathAfterDocuments, length);
    return name;
}

struct Outcome {
    sim::Game& game;
    std::string out;
    std::string file;      // the settings file, as a local path
    std::string original;  // the settings file before the run
    int last_frame;        // the run's last pass

    std::string File() const { return ReadFile(file); }
    std::set<std::string> GameFolder() const { return FolderNames(fs::path(file).parent_path()); }
    // The texts drawn in frames `first` to `last` that contain `part`.
    int Drawn(const std::string& part, int first = 0, int last = INT_MAX) const {
        int count = 0;
        for (const sim::TraceEntry& entry : game.trace) {
            if (entry.fn != "DrawText" || entry.frame < first || entry.frame > last) continue;
            count += entry.args[0].get<std::string>().find(part) != std::string::npos;
        }
        return count;
    }
    int Notifications(const std::string& prefix) const {
        int count = 0;
        for (const auto& n : game.world().notifications) count += n.text.rfind(prefix, 0) == 0;
        return count;
    }
    int Sounds(const std::string& name, int frame) const {
        int count = 0;
        for (const auto& s : game.world().sounds) count += s.name == name && s.frame == frame;
        return count;
    }
    int LivePrompts(const std::string& label) const {
        int count = 0;
        for (const auto& [handle, prompt] : game.world().prompts) count += prompt.label == label;
        return count;
    }
};

struct Case {
    const char* name;
    // The scenario, given the run's output folder.
    std::function<sim::Scenario(const std::string& out)> scenario;
    // After the folder is laid out, before the script loads.
    std::function<void(const std::string& file)> prepare;
    std::function<void(const Outcome&)> check;
};

sim::Scenario Play(const std::string& events, int frames, const char* file_text = nullptr,
                   size_t file_size = 0) {
    sim::Scenario scenario = test::ScenarioFrom(R"({"frames": )" + std::to_string(frames) +
                                                R"(, "events": [)" + events + "]}");
    if (file_text) {
        scenario.files.emplace_back(
            kSettingsFile, std::string(file_text, file_size ? file_size : std::strlen(file_text)));
    }
    return scenario;
}

void ReadOnly(const std::string& file) {
    chmod(file.c_str(), 0444);
}

// A failed save: its report drawn from `frame` on with the error sound, the
// old file whole, nothing left beside it.
void ExpectFailedSave(const Outcome& run, int frame) {
    EXPECT_GT(run.Drawn(kFailure, frame), 0);
    EXPECT_EQ(run.Sounds("NAV_ERROR", frame), 1);
    EXPECT_EQ(run.File(), run.original);
    EXPECT_EQ(run.GameFolder(), std::set<std::string>{"quorvel.ini"});
}

// No settings file yet, and a Documents folder that makes the settings path
// `length` characters long.
sim::Scenario LongPath(const std::string& out, size_t length) {
    sim::Scenario scenario = Play("", 2);
    scenario.documents = DocumentsForPathLength(out, length);
    return scenario;
}

void ExpectDefaultFileWritten(const Outcome& run) {
    EXPECT_EQ(run.Notifications(kFailure), 0);
    EXPECT_EQ(run.File(), kDefaultFile);
    EXPECT_EQ(run.GameFolder(), std::set<std::string>{"quorvel.ini"});
}

const Case kCases[] = {
    {"read-only file, Save Settings to ini",
     [](const std::string&) {
         return Play(std::string(kOpenMenu) + kEnterAdjustSpeed + kSave, 12, kOldFile);
     },
     ReadOnly,
     [](const Outcome& run) {
         ExpectFailedSave(run, 8);
         EXPECT_GT(run.Drawn(kFailure, run.last_frame), 0) << "still shown in the last frame";
         EXPECT_EQ(run.Drawn("Settings Saved to ini."), 0);
     }},
    {"read-only file, Player Move With Camera",
     [](const std::string&) {
         return Play(std::string(kOpenMenu) + R"(, {"frame": 4, "press": ["0x05CA7C52"]},
                     {"frame": 5, "press": ["0x43DBF61F"]})",
                     8, kOldFile);
     },
     ReadOnly,
     [](const Outcome& run) {
         ExpectFailedSave(run, 5);
         EXPECT_EQ(run.Drawn("Player Move With Camera: Off"), 0);
         // Switched off in memory all the same: the character is let go.
         EXPECT_EQ(run.game.world().character.opacity, 255);
     }},
    {"read-only file, reset",
     [](const std::string&) {
         return Play(std::string(kOpenMenu) + kEnterAdjustSpeed +
                         R"(, {"frame": 6, "press": ["0x6DB8C62F"]})",
                     9, kOldFile);
     },
     ReadOnly,
     [](const Outcome& run) {
         ExpectFailedSave(run, 6);
         EXPECT_GT(run.Drawn(kFailure, run.last_frame), 0) << "shown again after the rebuild";
         EXPECT_EQ(run.Notifications(kResetNotice), 1);
         EXPECT_GT(run.Drawn(">12<", 5, 5), 0) << "Movement shows 12 before the reset";
         EXPECT_EQ(run.Drawn(">12<", run.last_frame), 0) << "Movement still shows 12";
     }},
    {"reset held while SELECT enters ADJUST SPEED",
     [](const std::string&) {
         return Play(std::string(kOpenMenu) +
                         R"(, {"frame": 4, "hold": ["0x6DB8C62F"], "press": ["0x43DBF61F"]},
                     {"frame": 7, "release": ["0x6DB8C62F"]})",
                     9, kOldFile);
     },
     nullptr,
     [](const Outcome& run) {
         EXPECT_EQ(run.Notifications(kResetNotice), 1);
         EXPECT_EQ(run.Drawn("Movement", run.last_frame), 1);
         EXPECT_EQ(run.Drawn("Save Settings to ini", run.last_frame), 1);
         EXPECT_EQ(run.LivePrompts("Reset Default"), 1);
         EXPECT_NE(run.File().find("duzezav_move_speed = 0.000000\r\n"), std::string::npos);
     }},
    {"reset held while the menu reopens on ADJUST SPEED",
     [](const std::string&) {
         // The chord stops the camera, and starts it again; the settings
         // control then reopens the menu on ADJUST SPEED with the reset
         // control going down in the same frame.
         return Play(std::string(kOpenMenu) + kEnterAdjustSpeed +
                         R"(, {"frame": 6, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"]},
                     {"frame": 7, "release": ["0x6DB8C62F"]},
                     {"frame": 8, "hold": ["0x6DB8C62F"], "press": ["0xE885EF16"]},
                     {"frame": 9, "release": ["0x6DB8C62F"]},
                     {"frame": 10, "hold": ["0x6DB8C62F"], "press": ["0x171910DC"]},
                     {"frame": 12, "release": ["0x6DB8C62F"]})",
                     14, kOldFile);
     },
     nullptr,
     [](const Outcome& run) {
         EXPECT_EQ(run.Drawn("ADJUST SPEED", run.last_frame), 1);
         EXPECT_EQ(run.Drawn("Movement", run.last_frame), 1);
         EXPECT_EQ(run.Drawn("Save Settings to ini", run.last_frame), 1);
         EXPECT_EQ(run.LivePrompts("Reset Default"), 1);
         // The stop resets too, the menu still open on the page; the
         // start closes it; the reopening resets once more.
         EXPECT_EQ(run.Notifications(kResetNotice), 2);
     }},
    {"settings path of 255 characters", [](const std::string& out) { return LongPath(out, 255); },
     nullptr, ExpectDefaultFileWritten},
    {"settings path of 256 characters", [](const std::string& out) { return LongPath(out, 256); },
     nullptr, ExpectDefaultFileWritten},
    {"settings path of 259 characters", [](const std::string& out) { return LongPath(out, 259); },
     nullptr, ExpectDefaultFileWritten},
    {"settings path of 260 characters", [](const std::string& out) { return LongPath(out, 260); },
     nullptr,
     [](const Outcome& run) {
         ASSERT_EQ(run.Notifications(kFailure), 1);
         // The path cut to its buffer, the message to its own.
         const std::string full = kFailure + run.game.DocumentsPath() +
                                  "\\Rockstar Games\\Red Dead Redemption 2\\quorvel.ini";
         EXPECT_EQ(run.game.world().notifications[0].text, full.substr(0, 287));
         EXPECT_TRUE(run.GameFolder().empty());
     }},
    {"files of the player's beside the settings file",
     [](const std::string&) {
         sim::Scenario scenario =
             Play(std::string(kOpenMenu) + kEnterAdjustSpeed + kSave, 10, kOldFile);
         scenario.files.emplace_back(std::string(kSettingsFile) + ".tmp", "mine\n");
         scenario.files.emplace_back("Rockstar Games/Red Dead Redemption 2/qv0.tmp", "also mine\n");
         return scenario;
     },
     nullptr,
     [](const Outcome& run) {
         const std::string folder = fs::path(run.file).parent_path().string();
         EXPECT_EQ(ReadFile(run.file + ".tmp"), "mine\n");
         EXPECT_EQ(ReadFile(folder + "/qv0.tmp"), "also mine\n");
         EXPECT_EQ(run.GameFolder(),
                   (std::set<std::string>{"quorvel.ini", "quorvel.ini.tmp", "qv0.tmp"}));
         EXPECT_NE(run.File().find("duzezav_move_speed = 12.000000\r\n"), std::string::npos);
         EXPECT_NE(run.File().find("duzezav_height_speed = 0.000000\r\n"), std::string::npos);
         EXPECT_GT(run.Drawn("Settings Saved to ini.", 8), 0);
     }},
    {"a NUL byte in the file",
     [](const std::string&) {
         static const char text[] =
             "[duzezav]\r\nduzezav_height_speed = 3.000000\r\nnote = a\0b\r\n"
             "player_moves_with_camera = false\r\nduzezav_move_speed = 7.000000\r\n";
         return Play(std::string(kOpenMenu) + kEnterAdjustSpeed + kSave, 10, text, sizeof text - 1);
     },
     nullptr,
     [](const Outcome& run) {
         // Read past the NUL: the switch kept the player free of the camera,
         // and the save writes every key after it back.
         EXPECT_EQ(run.game.world().character.opacity, 255);
         EXPECT_EQ(run.File(),
                   "[duzezav]\r\nduzezav_height_speed = 3.000000\r\nnote = a\r\n"
                   "player_moves_with_camera = false\r\nduzezav_move_speed = 7.000000\r\n"
                   "duzezav_rotation_speed = 0.000000\r\n");
     }},
    {"the settings path is a folder",
     [](const std::string&) {
         sim::Scenario scenario = Play("", 3);
         scenario.files.emplace_back(std::string(kSettingsFile) + "/inside.txt", "x");
         return scenario;
     },
     nullptr,
     [](const Outcome& run) {
         // Reported in the game, and recorded as such in the run's state.
         EXPECT_EQ(run.Notifications(kFailure), 1);
         const nlohmann::json state = sim::StateJson(run.game);
         EXPECT_TRUE(state["settings_file"].is_null());
         EXPECT_EQ(state["settings_file_error"], "the settings path is a folder");
         EXPECT_EQ(FolderNames(run.file), std::set<std::string>{"inside.txt"});
         EXPECT_EQ(run.GameFolder(), std::set<std::string>{"quorvel.ini"});
         // The same from the command line: the run finishes and writes its state.
         const std::string scenario_path = run.out + "/folder.json";
         std::ofstream(scenario_path)
             << R"({"frames": 3, "files": {")" << kSettingsFile << R"(/inside.txt": "x"}})";
         const std::string command = std::string(QUORVEL_SIM_PATH) + " run " + scenario_path +
                                     " --out " + run.out + "/cli > /dev/null 2>&1";
         EXPECT_EQ(std::system(command.c_str()), 0);
         const std::string written = ReadFile(run.out + "/cli/state.json");
         ASSERT_FALSE(written.empty());
         EXPECT_EQ(nlohmann::json::parse(written)["settings_file_error"],
                   "the settings path is a folder");
     }},
    {"the default file read back and saved",
     [](const std::string&) {
         return Play(std::string(kOpenMenu) + kEnterAdjustSpeed +
                         R"(, {"frame": 5, "press": ["0xDEB34313"]},
                     {"frame": 6, "press": ["0x05CA7C52"]}, {"frame": 7, "press": ["0x05CA7C52"]},
                     {"frame": 8, "press": ["0x05CA7C52"]}, {"frame": 9, "press": ["0x43DBF61F"]})",
                     11, kDefaultFile);
     },
     nullptr,
     [](const Outcome& run) {
         std::string expected = kDefaultFile;
         expected.replace(expected.find("move_speed = 0"), 14, "move_speed = 1");
         EXPECT_EQ(run.File(), expected);
     }},
};

TEST(SettingsScenarios, EachCase) {
    const std::string root = test::TestOutDir();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string out = root + "/" + std::to_string(&c - kCases);
        sim::Simulation simulation(c.scenario(out), out, QUORVEL_SCRIPT_PATH);
        const std::string file = sim::SettingsFilePath(simulation.game());
        if (c.prepare) c.prepare(file);
        const std::string original = fs::is_regular_file(file) ? ReadFile(file) : "";
        simulation.RunAll();
        simulation.Unload();
        EXPECT_TRUE(simulation.game().errors.empty());
        c.check(Outcome{simulation.game(), out, file, original, simulation.frames_run() - 1});
    }
}

}  // namespace
