/*
 * Holds the simulated game that the script runs against, one frame at a time, and dispatches the
 * script's native calls into it. A call arrives as NativeInit, then one NativePush per argument,
 * then NativeCall, which finds the native by hash, checks the argument count and the float
 * arguments, runs the handler on a NativeCallFrame over the arguments and the result buffer, and
 * traces the call. BeginFrame clears the per-frame state (blocked and allowed controls, game
 * strings, draw list, text style, key messages) and applies the scenario events that are due.
 * EndFrame releases one-frame presses and captures the frame when asked. String handles are valid
 * only in the frame that made them.
 */
#include "game/game.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "capture/markup_parse.h"
#include "game/platform.h"

namespace sim {

namespace {

// One process-wide pointer, read through CurrentGame; it stays null until SetCurrentGame is
// called.
Game* current_game = nullptr;

// The clock's reading at frame 0; GameTimeMs adds frame_ms for each frame after it.
constexpr int32_t kClockStartMs = 100000;

// Handles of game strings name the frame they were made in, so a handle kept
// past its frame is caught: (frame + 1) in the high half, index + 1 in the low.
uint64_t StringHandle(int frame, size_t index) {
    // Frame 3, index 0 gives (4 << 32) | 1, that is 0x0000000400000001. The +1 on the index means
    // no valid handle is ever 0.
    return (static_cast<uint64_t>(static_cast<uint32_t>(frame + 1)) << 32) | (index + 1);
}

}  // namespace

Game* CurrentGame() {
    return current_game;
}
void SetCurrentGame(Game* game) {
    current_game = game;
}

// The float sits in the low 32 bits of the pushed value; memcpy reinterprets those bits without
// breaking aliasing rules.
float NativeCallFrame::F(size_t k) const {
    uint32_t bits = static_cast<uint32_t>(args[k]);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A stale or unknown handle yields an empty string; LookUpString has already logged the error.
std::string NativeCallFrame::H(size_t k) const {
    const std::string* text = game.LookUpString(args[k]);
    return text ? *text : std::string();
}

// A negative value is stored as its 32-bit two's complement in the low half; the high half keeps
// the zero that NativeCall filled in.
void NativeCallFrame::ReturnInt(int32_t value) {
    result[0] = static_cast<uint32_t>(value);
}

void NativeCallFrame::ReturnFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    result[0] = bits;
}

// Each component takes its own 64-bit slot of the result, with its float bits in the low half.
void NativeCallFrame::ReturnVector(const Vec3& value) {
    const float parts[3] = {value.x, value.y, value.z};
    for (int i = 0; i < 3; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &parts[i], sizeof bits);
        // The padding after each component is deliberately not zero, so a
        // reader that takes the components from bytes 0, 4 and 8 gets garbage.
        result[static_cast<size_t>(i)] = (uint64_t{0xDEADBEEF} << 32) | bits;
    }
}

// Tries 6 to 9 significant digits and keeps the first text that reads back as the same float; 9
// digits always round-trip a float. 0.1f prints "0.1" at 6 digits and matches, so the trace shows
// 0.1 rather than 0.100000001.
nlohmann::json FloatJson(float value) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

Game::Game(Scenario scenario, std::string out_dir)
    : scenario_(std::move(scenario)), out_dir_(std::move(out_dir)) {
    // The default check returns ParseMarkup's error text, which is empty when the markup parses.
    markup_check = [](const std::string& text) { return ParseMarkup(text).error; };
    ApplyWorld(scenario_.world);
    // Indexing creates each listed dictionary, so TextureLoaded then treats it as one that must
    // load instead of one that is resident.
    for (const auto& [name, frames] : scenario_.texture_load_frames) {
        world_.textures[name].load_frames = frames;
    }
}

int32_t Game::GameTimeMs() const {
    // A negative frame counts as frame 0. With frame_ms 33, frame 10 reads 100330.
    return kClockStartMs + (frame_ < 0 ? 0 : frame_) * scenario_.frame_ms;
}

std::string Game::DocumentsPath() const {
    return DocumentsFolder(scenario_, out_dir_);
}

// Events are applied in the order release, hold, press, axis. An event that releases and presses
// one control therefore sets its down_frame to k again, so ControlJustDown fires. Every event with
// a frame at or before k is applied, so events for skipped frames catch up. The loop stops at the
// first later event, so the list must be in frame order.
void Game::BeginFrame(int k) {
    frame_ = k;
    blocked_.clear();
    allowed_.clear();
    strings_.clear();
    draw = DrawList{};
    pending_style = TextStyle{};
    key_messages_.clear();
    while (next_event_ < scenario_.events.size() && scenario_.events[next_event_].frame <= k) {
        const Event& event = scenario_.events[next_event_++];
        for (uint32_t control : event.release) Release(control);
        for (uint32_t control : event.hold) Hold(control);
        for (uint32_t control : event.press) Press(control);
        for (const auto& [control, value] : event.axis) SetAxis(control, value);
        ApplyWorld(event.world);
        if (event.key) key_messages_.push_back(*event.key);
    }
}

// Presses last exactly one frame: they are released at the end of the frame that applied them.
// Capture comes after the script's frame, so the draw list holds what that frame drew.
void Game::EndFrame() {
    for (uint32_t control : pressed_) Release(control);
    pressed_.clear();
    if (capture_frames.count(frame_)) captured[frame_] = CaptureFrame();
}

// Only visible prompts are kept. A notification is kept while its age in milliseconds, (frame_ -
// frame) * frame_ms, is under kNotificationShowMs.
CapturedFrame Game::CaptureFrame() const {
    CapturedFrame frame{draw, {}, {}};
    for (const auto& [handle, prompt] : world_.prompts) {
        if (prompt.visible) frame.prompts.push_back(prompt);
    }
    for (const Notification& notification : world_.notifications) {
        if ((frame_ - notification.frame) * scenario_.frame_ms < kNotificationShowMs) {
            frame.notifications.push_back(notification);
        }
    }
    return frame;
}

// A second init before the call logs an error but still starts a fresh call, and the arguments
// pushed so far are dropped.
void Game::NativeInit(uint64_t hash) {
    if (in_call_) Error("nativeInit while a native call was being prepared");
    hash_ = hash;
    in_call_ = true;
    args_.clear();
}

void Game::NativePush(uint64_t value) {
    if (!in_call_) Error("nativePush64 without nativeInit");
    args_.push_back(value);
}

uint64_t* Game::NativeCall() {
    // Zeroed first, so every failed call hands the script zeros.
    result_.fill(0);
    if (!in_call_) {
        Error("nativeCall without nativeInit");
        return result_.data();
    }
    in_call_ = false;
    const NativeDef* def = FindNative(hash_);
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(hash_));
    if (!def) {
        Error(std::string("unknown native ") + hex);
        // Traced under its hex hash, with no decoded arguments and the raw values pushed.
        if (tracing) trace.push_back(TraceEntry{frame_, hex, nlohmann::json::array(), {}, args_});
        return result_.data();
    }
    // params has one letter per argument, and 'f' marks a float.
    const size_t expected = std::strlen(def->params);
    NativeCallFrame call{args_, result_, *this};
    // On a count mismatch the handler never runs, since it would read arguments that are not
    // there.
    if (args_.size() != expected) {
        Error(std::string(def->name) + ": " + std::to_string(args_.size()) + " arguments pushed, " +
              std::to_string(expected) + " expected");
        if (tracing)
            trace.push_back(TraceEntry{frame_, def->name, nlohmann::json::array(), {}, args_});
        return result_.data();
    }
    // A number the game cannot use is the script's fault, whatever the native.
    for (size_t k = 0; k < expected; ++k) {
        // A non-finite float is logged, yet the handler still runs with it.
        if (def->params[k] == 'f' && !std::isfinite(call.F(k))) {
            Error(std::string(def->name) + ": argument " + std::to_string(k + 1) +
                  " is not a finite number");
        }
    }
    // Decode before the handler runs: a handler may end the life of what the
    // arguments point to (a string handle, a prompt).
    nlohmann::json decoded;
    if (tracing) decoded = DecodeArgs(*def, call);
    def->handler(call);
    if (tracing) {
        trace.push_back(
            TraceEntry{frame_, def->name, std::move(decoded), DecodeResult(*def, result_), args_});
    }
    return result_.data();
}

// Records calls that do not pass through native dispatch; they have no raw argument values.
void Game::TraceHost(const std::string& fn, nlohmann::json args) {
    if (tracing) trace.push_back(TraceEntry{frame_, fn, std::move(args), {}, {}});
}

void Game::Error(const std::string& message) {
    errors.push_back("frame " + std::to_string(frame_) + ": " + message);
}

// The first frame a control went down is kept while it stays held, so ControlJustDown is true only
// in that frame.
void Game::Hold(uint32_t control) {
    ControlInput& input = world_.controls[control];
    if (!input.down) {
        input.down = true;
        input.down_frame = frame_;
    }
}

void Game::Release(uint32_t control) {
    world_.controls[control].down = false;
}

// Remembered in pressed_, so EndFrame releases it.
void Game::Press(uint32_t control) {
    Hold(control);
    pressed_.push_back(control);
}

void Game::SetAxis(uint32_t control, int32_t value) {
    world_.controls[control].value = value;
}

// Each field changes the world only when it is present. For the mount and the vehicle, a present
// change with no placement removes the entity; otherwise the slot is created with its fixed
// handle, or moved if it already exists.
void Game::ApplyWorld(const WorldChange& change) {
    if (change.player_active) world_.player_active = *change.player_active;
    if (change.character_usable) world_.character_usable = *change.character_usable;
    if (change.blocking_script) world_.blocking_script = *change.blocking_script;
    if (change.blocking_menu) world_.blocking_menu = *change.blocking_menu;
    if (change.look_inverted) world_.look_inverted = *change.look_inverted;
    if (change.view) world_.view = *change.view;
    if (change.character) {
        world_.character.position = change.character->position;
        world_.character.rotation = change.character->rotation;
    }
    auto place = [](std::optional<Entity>& slot, const std::optional<Placement>& placement,
                    int32_t handle) {
        if (!placement) {
            slot.reset();
            return;
        }
        if (!slot) slot = Entity{handle, {}, {}};
        slot->position = placement->position;
        slot->rotation = placement->rotation;
    };
    if (change.mount) place(world_.mount, *change.mount, kMountHandle);
    if (change.vehicle) place(world_.vehicle, *change.vehicle, kVehicleHandle);
    if (change.ground_z) world_.ground_z = *change.ground_z;
}

bool Game::IsBlocked(uint32_t control) const {
    // An allowed control ignores the block; both sets are cleared in each BeginFrame.
    return blocked_.count(control) != 0 && allowed_.count(control) == 0;
}

bool Game::ControlHeld(uint32_t control, bool through_block) const {
    auto it = world_.controls.find(control);
    if (it == world_.controls.end() || !it->second.down) return false;
    return through_block || !IsBlocked(control);
}

bool Game::ControlJustDown(uint32_t control, bool through_block) const {
    auto it = world_.controls.find(control);
    if (it == world_.controls.end() || !it->second.down || it->second.down_frame != frame_) {
        return false;
    }
    return through_block || !IsBlocked(control);
}

int32_t Game::ControlValue(uint32_t control) const {
    auto it = world_.controls.find(control);
    // A control that was never held or set reads 127.
    return it == world_.controls.end() ? 127 : it->second.value;
}

Entity* Game::FindEntity(int32_t handle) {
    if (handle == world_.character.handle) return &world_.character;
    if (world_.mount && handle == world_.mount->handle) return &*world_.mount;
    if (world_.vehicle && handle == world_.vehicle->handle) return &*world_.vehicle;
    return nullptr;
}

Camera* Game::FindCamera(int32_t handle) {
    auto it = world_.cameras.find(handle);
    return it == world_.cameras.end() ? nullptr : &it->second;
}

Prompt* Game::FindPrompt(int32_t handle) {
    auto it = world_.prompts.find(handle);
    return it == world_.prompts.end() ? nullptr : &it->second;
}

// Lives until the next BeginFrame clears strings_; its handle names this frame.
uint64_t Game::MakeString(std::string text) {
    strings_.push_back(std::move(text));
    return StringHandle(frame_, strings_.size() - 1);
}

const std::string* Game::LookUpString(uint64_t handle) {
    // 0x0000000400000001 decodes to frame 3 and index 0. Handle 0 decodes to frame -1, and its
    // index wraps to the largest value, so it is rejected.
    const int frame = static_cast<int>(handle >> 32) - 1;
    const uint64_t index = (handle & 0xFFFFFFFFu) - 1;
    if (frame != frame_ || index >= strings_.size()) {
        Error("string handle " + std::to_string(handle) + " is not a string made in this frame");
        return nullptr;
    }
    return &strings_[index];
}

void Game::RequestTexture(const std::string& name) {
    TextureDict& dict = world_.textures[name];
    ++dict.requests;
    // Only the first request while unloaded starts the load delay; repeat requests just add to the
    // count.
    if (dict.requested_frame < 0 && !dict.loaded) dict.requested_frame = frame_;
}

bool Game::TextureLoaded(const std::string& name) {
    auto it = world_.textures.find(name);
    // Dictionaries the scenario does not list are resident, as the game's own are.
    if (it == world_.textures.end()) return true;
    TextureDict& dict = it->second;
    // Requested at frame 5 with load_frames 3, the dictionary reports loaded from frame 8 on. A
    // negative load_frames never loads.
    if (!dict.loaded && dict.requested_frame >= 0 && dict.load_frames >= 0 &&
        frame_ >= dict.requested_frame + dict.load_frames) {
        dict.loaded = true;
    }
    return dict.loaded;
}

void Game::ReleaseTexture(const std::string& name) {
    TextureDict& dict = world_.textures[name];
    ++dict.releases;
    dict.loaded = false;
    // A later request starts the load delay over again.
    dict.requested_frame = -1;
}

void Game::OpenKeyboard(std::string initial, int32_t max_length) {
    Keyboard& keyboard = world_.keyboard;
    // Opening while the keyboard is up logs an error but opens it again anyway. The scripted
    // answers are used in order, one per opening; once they run out, the answer stays empty and
    // PollKeyboard keeps returning 0.
    if (keyboard.shown) Error("the on-screen keyboard was opened while it was already up");
    keyboard.shown = true;
    keyboard.shown_frame = frame_;
    keyboard.initial_text = std::move(initial);
    keyboard.max_length = max_length;
    ++keyboard.times_shown;
    keyboard.answer.reset();
    if (keyboard.next_answer < scenario_.text_entry.size()) {
        keyboard.answer = scenario_.text_entry[keyboard.next_answer++];
    }
}

int32_t Game::PollKeyboard() {
    Keyboard& keyboard = world_.keyboard;
    if (!keyboard.shown) {
        Error("PollTextEntry without an open keyboard");
        return 0;
    }
    // Returns 0 until after_frames have passed since the keyboard opened.
    if (!keyboard.answer || frame_ < keyboard.shown_frame + keyboard.answer->after_frames) return 0;
    const int32_t status = keyboard.answer->status;
    // Statuses 1, 2 and 3 close the keyboard, and only 1 keeps the answer's text; any other status
    // is returned with the keyboard still up.
    if (status == 1 || status == 2 || status == 3) {
        keyboard.shown = false;
        keyboard.result = status == 1 ? keyboard.answer->result : std::string();
    }
    return status;
}

}  // namespace sim
