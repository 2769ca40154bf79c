/*
 * Turns the end of a simulated run into JSON on disk. WriteTrace writes each trace entry as one
 * compact object per line. WriteState writes StateJson's object, indented. StateJson reads the
 * world through the helpers above it: floats go through FloatJson and control values through Hex.
 * It also reads the script's settings file, so the state shows what the script saved; a file that
 * cannot be read yields a reason, not a failure.
 */
#include "game/output.h"

#include <filesystem>
#include <fstream>

namespace sim {

namespace {

nlohmann::json VecJson(const Vec3& v) {
    // Always a three-element array, x then y then z.
    return nlohmann::json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

// The keys match the Entity members one for one, so a new member shows up in state.json only once
// it is added here.
nlohmann::json EntityJson(const Entity& e) {
    return {{"handle", e.handle},
            {"position", VecJson(e.position)},
            {"rotation", VecJson(e.rotation)},
            {"opacity", e.opacity},
            {"flag_a", e.flag_a},
            {"flag_b", e.flag_b},
            {"flag_c", e.flag_c},
            {"flag_e", e.flag_e},
            {"follow_prepared", e.follow_prepared}};
}

// Always "0x" plus eight upper-case digits: 255 gives "0x000000FF". The ten characters and the
// terminator fit in 16 bytes.
std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// The settings file's text; null when there is none, and also, with the reason
// given, when the path holds something that cannot be read as one.
nlohmann::json SettingsFileJson(const std::string& path, std::string& reason) {
    // The error_code overload does not throw. A path it cannot stat gives a status that exists()
    // rejects, so the result is null with no reason, as for a missing file.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return nullptr;
    if (std::filesystem::is_directory(status)) {
        reason = "the settings path is a folder";
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text;
    char chunk[4096];
    // Reads in 4096-byte chunks until a read returns nothing. For a 5000-byte file, the first read
    // fills 4096 bytes, the second fails after 904 bytes (still appended), and the third returns 0
    // and ends the loop.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(file.gcount()));
    }
    // A loop that stops without reaching end of file means an error. This also covers a file that
    // could not be opened, since its first read fails without setting eof.
    if (!file.eof()) {
        reason = "the settings file cannot be read";
        return nullptr;
    }
    // The raw text becomes a JSON string; it is not parsed as settings.
    return text;
}

}  // namespace

// Ordered JSON keeps the keys in insertion order: frame, fn, args, then ret.
nlohmann::ordered_json TraceJson(const TraceEntry& entry) {
    nlohmann::ordered_json line;
    line["frame"] = entry.frame;
    line["fn"] = entry.fn;
    line["args"] = entry.args;
    // A null ret drops the key, so a call that returned null looks like one that returned nothing.
    if (!entry.ret.is_null()) line["ret"] = entry.ret;
    return line;
}

void WriteTrace(const Game& game, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // One compact dump per line gives JSON Lines. Binary mode keeps '\n' from becoming CRLF on
    // Windows.
    for (const TraceEntry& entry : game.trace) out << TraceJson(entry).dump() << '\n';
}

std::string SettingsFilePath(const Game& game) {
    const std::string documents = game.DocumentsPath();
    // With no Documents path, the file is looked for in the run's output folder.
    if (documents.empty()) return game.out_dir() + "/quorvel.ini";
    return documents + "/Rockstar Games/Red Dead Redemption 2/quorvel.ini";
}

// Plain json stores objects in a sorted map, so state.json lists its keys alphabetically, not in
// the order set here.
nlohmann::json StateJson(const Game& game) {
    const World& w = game.world();
    nlohmann::json state;
    state["frames"] = game.frame();
    state["player"] = {{"active", w.player_active},
                       {"input_enabled", w.player_input_enabled},
                       {"weapon", w.character_weapon}};
    state["character"] = EntityJson(w.character);
    // An absent mount, vehicle or ground height becomes null, so the key is always present.
    state["mount"] = w.mount ? EntityJson(*w.mount) : nlohmann::json();
    state["vehicle"] = w.vehicle ? EntityJson(*w.vehicle) : nlohmann::json();
    state["ground_z"] = w.ground_z ? FloatJson(*w.ground_z) : nlohmann::json();
    nlohmann::json cameras = nlohmann::json::array();
    // The map yields cameras in ascending handle order.
    for (const auto& [handle, cam] : w.cameras) {
        cameras.push_back({{"handle", handle},
                           {"name", cam.name},
                           {"position", VecJson(cam.position)},
                           {"rotation", VecJson(cam.rotation)},
                           {"fov", FloatJson(cam.fov)},
                           {"active", cam.active}});
    }
    state["cameras"] = cameras;
    state["cameras_destroyed"] = w.cameras_destroyed;
    state["scripted_view"] = w.scripted_view;
    state["hud_hidden_frames"] = w.hud_hidden_frames;
    state["widescreen_borders"] = w.widescreen_borders;
    nlohmann::json prompts = nlohmann::json::array();
    for (const auto& [handle, prompt] : w.prompts) {
        nlohmann::json controls = nlohmann::json::array();
        for (uint32_t control : prompt.controls) controls.push_back(Hex(control));
        prompts.push_back({{"handle", handle},
                           {"label", prompt.label},
                           {"controls", controls},
                           {"visible", prompt.visible},
                           {"setup_steps", prompt.setup_steps}});
    }
    state["prompts"] = prompts;
    nlohmann::json notifications = nlohmann::json::array();
    for (const Notification& n : w.notifications) {
        notifications.push_back({{"frame", n.frame}, {"text", n.text}});
    }
    state["notifications"] = notifications;
    nlohmann::json sounds = nlohmann::json::array();
    for (const Sound& s : w.sounds) {
        sounds.push_back({{"frame", s.frame}, {"id", s.id}, {"name", s.name}, {"set", s.set}});
    }
    state["sounds"] = sounds;
    nlohmann::json textures = nlohmann::json::object();
    for (const auto& [name, dict] : w.textures) {
        textures[name] = {
            {"loaded", dict.loaded}, {"requests", dict.requests}, {"releases", dict.releases}};
    }
    state["texture_dicts"] = textures;
    state["keyboard"] = {{"shown", w.keyboard.shown}, {"times_shown", w.keyboard.times_shown}};
    std::string reason;
    // The reason stays empty when the file is absent or reads fully. So settings_file_error
    // appears only for a folder or a failed read.
    state["settings_file"] = SettingsFileJson(SettingsFilePath(game), reason);
    if (!reason.empty()) state["settings_file_error"] = reason;
    state["errors"] = game.errors;
    return state;
}

void WriteState(const Game& game, const std::string& path) {
    // The temporary stream is flushed and closed at the end of this statement; dump(2) indents by
    // two spaces.
    std::ofstream(path, std::ios::binary) << StateJson(game).dump(2) << '\n';
}

}  // namespace sim
