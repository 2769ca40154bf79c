// The simulated game: the world, the clock, the input timeline, the natives
// the script calls, and the record of everything that happened.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/world.h"
#include "scenario/scenario.h"

namespace sim {

class Game;

// The arguments of one native call and the area its result goes into.
struct NativeCallFrame {
    const std::vector<uint64_t>& args;
    std::array<uint64_t, 4>& result;
    Game& game;

    int32_t I(size_t k) const { return static_cast<int32_t>(static_cast<uint32_t>(args[k])); }
    uint32_t U(size_t k) const { return static_cast<uint32_t>(args[k]); }
    bool B(size_t k) const { return static_cast<uint32_t>(args[k]) != 0; }
    float F(size_t k) const;
    const char* S(size_t k) const { return reinterpret_cast<const char*>(args[k]); }
    std::string Str(size_t k) const { return S(k) ? S(k) : ""; }
    float* P(size_t k) const { return reinterpret_cast<float*>(args[k]); }
    // The text a string handle carries; an error when the handle is not of this frame.
    std::string H(size_t k) const;

    void ReturnInt(int32_t value);
    void ReturnBool(bool value) { ReturnInt(value ? 1 : 0); }
    void ReturnFloat(float value);
    void ReturnWord(uint64_t value) { result[0] = value; }
    void ReturnVector(const Vec3& value);
};

using NativeHandler = void (*)(NativeCallFrame& call);

// One native as the game knows it. Parameter letters: i int32, u uint32
// (control or hash), b bool, f float, s string, h string handle, p out-pointer,
// w zero word. Result letters: v none, i, u, b, f, h, s, V (three floats).
struct NativeDef {
    uint64_t hash;
    const char* name;
    const char* params;
    char result;
    NativeHandler handler;
};

// Every native the game offers the script, keyed by hash.
const std::vector<NativeDef>& NativeRegistry();
const NativeDef* FindNative(uint64_t hash);

struct TraceEntry {
    int frame = 0;
    std::string fn;
    nlohmann::json args = nlohmann::json::array();
    nlohmann::json ret;         // null when the native returns nothing
    std::vector<uint64_t> raw;  // the pushed words, as they came
};

class Game {
  public:
    explicit Game(Scenario scenario, std::string out_dir = ".");

    const Scenario& scenario() const { return scenario_; }
    World& world() { return world_; }
    const World& world() const { return world_; }
    int frame() const { return frame_; }
    int32_t GameTimeMs() const;
    const std::string& out_dir() const { return out_dir_; }
    // Where the Documents folder lies, or empty when the lookup fails.
    std::string DocumentsPath() const;

    // Starts frame k: clears the per-frame state and applies the scenario's events for k.
    void BeginFrame(int k);
    // Ends the current frame; a captured frame keeps its picture, prompt bar
    // and notifications.
    void EndFrame();
    // The keyboard messages the scenario sends before this frame's pass.
    const std::vector<KeyMessage>& key_messages() const { return key_messages_; }
    // The current frame as a capture keeps it.
    CapturedFrame CaptureFrame() const;

    // The native protocol, as the host relays it.
    void NativeInit(uint64_t hash);
    void NativePush(uint64_t value);
    uint64_t* NativeCall();

    // A host call or other event that is not a native, for the trace.
    void TraceHost(const std::string& fn, nlohmann::json args);
    void Error(const std::string& message);

    bool tracing = true;
    std::vector<TraceEntry> trace;
    // When set, every file the script opens for writing fails once this many
    // bytes have been written to it (a full device, a failing disk).
    std::optional<size_t> write_limit;
    std::vector<std::string> errors;

    // Input, as scenario events or tests set it.
    void Hold(uint32_t control);
    void Release(uint32_t control);
    void Press(uint32_t control);  // down for the current frame only
    void SetAxis(uint32_t control, int32_t value);
    void ApplyWorld(const WorldChange& change);

    // Control queries as the game answers them.
    bool ControlHeld(uint32_t control, bool through_block) const;
    bool ControlJustDown(uint32_t control, bool through_block) const;
    int32_t ControlValue(uint32_t control) const;
    void BlockControl(uint32_t control) { blocked_.insert(control); }
    void AllowControl(uint32_t control) { allowed_.insert(control); }
    bool IsBlocked(uint32_t control) const;

    // Entities by handle; null for a handle the world does not know.
    Entity* FindEntity(int32_t handle);
    Camera* FindCamera(int32_t handle);
    Prompt* FindPrompt(int32_t handle);

    // Game strings made this frame.
    uint64_t MakeString(std::string text);
    const std::string* LookUpString(uint64_t handle);

    // Texture dictionaries.
    void RequestTexture(const std::string& name);
    bool TextureLoaded(const std::string& name);
    void ReleaseTexture(const std::string& name);

    // Text entry.
    void OpenKeyboard(std::string initial, int32_t max_length);
    int32_t PollKeyboard();

    // Drawing.
    TextStyle pending_style;
    DrawList draw;                          // the current frame's picture
    std::set<int> capture_frames;           // frames whose picture is kept
    std::map<int, CapturedFrame> captured;  // kept frames by number
    // Checks a text the script draws; returns an error message or empty.
    std::function<std::string(const std::string&)> markup_check;

    // Notification being assembled by the three notification natives.
    std::string notification_text;
    int notification_step = 0;

    // The camera's path, one point per frame in which a camera moved.
    std::vector<std::pair<int, Vec3>> camera_path;
    // The camera's field of view, the last one set in each frame that set one.
    std::vector<std::pair<int, float>> camera_fov;

  private:
    Scenario scenario_;
    std::string out_dir_;
    World world_;
    int frame_ = -1;
    size_t next_event_ = 0;
    std::vector<KeyMessage> key_messages_;
    std::set<uint32_t> blocked_;
    std::set<uint32_t> allowed_;
    std::vector<uint32_t> pressed_;     // released again at the end of the frame
    std::vector<std::string> strings_;  // this frame's game strings

    uint64_t hash_ = 0;
    bool in_call_ = false;
    std::vector<uint64_t> args_;
    std::array<uint64_t, 4> result_{};
};

// The game the host functions and the Windows stand-ins talk to.
Game* CurrentGame();
void SetCurrentGame(Game* game);

// Decoded arguments of a native call, as the trace shows them.
nlohmann::json DecodeArgs(const NativeDef& def, const NativeCallFrame& call);
nlohmann::json DecodeResult(const NativeDef& def, const std::array<uint64_t, 4>& result);
// A float as a JSON number with the fewest digits that give back the same float.
nlohmann::json FloatJson(float value);

}  // namespace sim
