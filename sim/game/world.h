// What the simulated game holds: everything the script can observe or change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario/scenario.h"

namespace sim {

inline constexpr int32_t kPlayerHandle = 1;
inline constexpr int32_t kCharacterHandle = 100;
inline constexpr int32_t kMountHandle = 200;
inline constexpr int32_t kVehicleHandle = 300;

// An entity of the world with the state the camera's hold and release
// sequences work on. At rest: flag B clear, flag C set, fully opaque; the hold
// sequence turns all four around and the release sequence puts them back.
struct Entity {
    int32_t handle = 0;
    Vec3 position;
    Vec3 rotation;
    int32_t opacity = 255;
    bool flag_a = false;
    bool flag_b = false;
    bool flag_c = true;
    bool flag_e = false;
    int follow_prepared = 0;  // PlayerFollowPrepare calls on it
};

struct Camera {
    int32_t handle = 0;
    std::string name;
    Vec3 position;
    Vec3 rotation;
    float fov = 0.0f;
    bool active = false;
};

struct Prompt {
    int32_t handle = 0;
    std::vector<uint32_t> controls;
    std::string label;
    bool visible = false;
    std::vector<int> setup_steps;  // the numbers of the setup steps, in call order
};

struct Notification {
    int frame = 0;
    std::string text;
};

struct Sound {
    int frame = 0;
    int32_t id = 0;
    std::string name;
    std::string set;
};

struct TextureDict {
    int load_frames = 0;  // frames from the first request until loaded; -1 never
    int requested_frame = -1;
    bool loaded = false;
    int requests = 0;
    int releases = 0;
};

struct Colour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 0;
};

struct SpriteDraw {
    std::string dict;
    std::string texture;
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    Colour colour;
};

struct TextStyle {
    float scale_x = 0.0f;
    float scale_y = 0.0f;
    Colour colour{255, 255, 255, 255};
    bool centred = false;
    bool shadow = false;
};

struct TextDraw {
    TextStyle style;
    float x = 0, y = 0;
    std::string markup;
};

// One frame's picture in the order the script issued it.
struct DrawList {
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    // Issue order across both lists: 's' sprite, 't' text.
    std::string order;
};

// A frame kept for a picture: what was drawn, and the prompt bar and the
// notifications as they stood on screen at the end of the frame.
struct CapturedFrame {
    DrawList draw;
    std::vector<Prompt> prompts;              // the visible ones, in creation order
    std::vector<Notification> notifications;  // those still on screen, oldest first
};

// How long the game keeps a notification on screen.
inline constexpr int32_t kNotificationShowMs = 3000;

struct ControlInput {
    bool down = false;
    int down_frame = -1;
    int32_t value = 127;
};

struct Keyboard {
    bool shown = false;
    int shown_frame = -1;
    std::string initial_text;
    int32_t max_length = 0;
    size_t next_answer = 0;  // index of the scenario answer the next keyboard takes
    std::optional<TextEntryAnswer> answer;
    std::string result;
    int times_shown = 0;
};

struct World {
    bool player_active = true;
    bool character_usable = true;
    bool blocking_script = false;
    bool blocking_menu = false;
    bool look_inverted = false;
    Placement view{{0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 0.0f}};
    Entity character{kCharacterHandle, {0.0f, 0.0f, 101.0f}, {}};
    std::optional<Entity> mount;
    std::optional<Entity> vehicle;
    std::optional<float> ground_z = 100.0f;

    bool player_input_enabled = true;
    uint32_t character_weapon = 0;
    std::map<int32_t, Camera> cameras;
    int32_t next_camera = 1;
    int cameras_destroyed = 0;
    bool scripted_view = false;
    int hud_hidden_frames = 0;
    int hud_hidden_last_frame = -1;
    bool widescreen_borders = false;
    std::map<int32_t, Prompt> prompts;
    int32_t next_prompt = 1;
    std::vector<Notification> notifications;
    std::vector<Sound> sounds;
    int32_t next_sound_id = 1;
    std::map<std::string, TextureDict> textures;
    std::map<uint32_t, ControlInput> controls;
    Keyboard keyboard;
};

}  // namespace sim
