// A scenario: the simulated game's starting world and the input over time.
// The JSON format is a contract relied on by scenario files and tools: extend
// it, never break it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct Placement {
    Vec3 position;
    Vec3 rotation;
};

// One queued answer of the on-screen keyboard.
struct TextEntryAnswer {
    int after_frames = 0;  // frames after the keyboard is shown before it answers
    int32_t status = 1;    // what PollTextEntry reports then
    std::string result;    // what GetTextEntryResult gives
};

// World values a scenario sets at the start and events may change later.
// An unset optional leaves the current value alone.
struct WorldChange {
    std::optional<bool> player_active;
    std::optional<bool> character_usable;
    std::optional<bool> blocking_script;
    std::optional<bool> blocking_menu;
    std::optional<bool> look_inverted;
    std::optional<Placement> view;
    std::optional<Placement> character;
    // For mount and vehicle: has_value() with nullopt inside means "none".
    std::optional<std::optional<Placement>> mount;
    std::optional<std::optional<Placement>> vehicle;
    // has_value() with nullopt inside means no ground anywhere.
    std::optional<std::optional<float>> ground_z;
};

struct KeyMessage {
    uint32_t code = 0;
    std::vector<int32_t> args;  // the callback's fifth, sixth and seventh arguments
};

struct Event {
    int frame = 0;
    std::vector<uint32_t> hold;
    std::vector<uint32_t> release;
    std::vector<uint32_t> press;
    std::map<uint32_t, int32_t> axis;
    WorldChange world;
    std::optional<KeyMessage> key;
};

struct Scenario {
    int frames = 60;
    int frame_ms = 33;
    std::optional<int32_t> client_width = 1920;                  // nullopt: no game window
    std::optional<std::string> documents = std::string("docs");  // nullopt: lookup fails
    bool game_folder = true;
    std::vector<std::pair<std::string, std::string>> files;  // path under documents, text
    WorldChange world;  // the starting world, over the defaults
    std::map<std::string, int> texture_load_frames = {
        {"menu_textures", 2}, {"boot_flow", 2}, {"pausemenu_textures", 2}};
    std::vector<TextEntryAnswer> text_entry;
    std::vector<Event> events;  // in ascending frame order
};

// A scenario that cannot be used; the message names the key and says why.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads a scenario from JSON text (comments allowed). Throws ScenarioError.
Scenario ParseScenario(const std::string& text);
// Reads a scenario file. Throws ScenarioError, also when the file cannot be read.
Scenario LoadScenario(const std::string& path);

}  // namespace sim
