// The whole script in the simulated game: the fuzzer's bytes become a short
// play session (controls, sticks, world changes, keyboard messages, on-screen
// keyboard answers, the settings file's text, failing saves) that runs through
// the real frame loop. After every frame: no simulator error, the menu's
// record within its tables, and a settings file that a save rewrote still
// loads.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/output.h"
#include "host/simulation.h"
#include "menu/menu.h"
#include "session_codec.h"
#include "settings/settings_document.h"

namespace {

using Probe = void (*)(const MenuState**, const bool**);

[[noreturn]] void Fail(int frame, const std::string& what) {
    std::fprintf(stderr, "fuzz_session: frame %d: %s\n", frame, what.c_str());
    std::abort();
}

const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

std::string ReadFile(const std::string& path, bool& exists) {
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a save must leave: a file that loads. Keys the player's own file
// lacked may still be missing; the script reads its defaults for them.
std::string SettingsProblem(const std::string& text) {
    SettingsIni document(false, false, false);
    if (text.empty()) return "the settings file is empty";
    if (document.LoadData(text) < 0) return "the settings file does not load";
    return "";
}

std::string MenuProblem(const MenuState& m, bool open) {
    if (m.level < 0 || m.level >= kMaxLevels) return "level " + std::to_string(m.level);
    if (m.last_option < -1 || m.last_option >= kMaxOptions) {
        return "last option " + std::to_string(m.last_option);
    }
    if (m.last_menu_prompt < -1 || m.last_menu_prompt >= kMaxPrompts) {
        return "last menu prompt " + std::to_string(m.last_menu_prompt);
    }
    if (m.last_page_prompt < -1 || m.last_page_prompt >= kMaxPrompts) {
        return "last page prompt " + std::to_string(m.last_page_prompt);
    }
    const int32_t highest = m.last_option < 0 ? 0 : m.last_option;
    if (open && (m.current_option < 0 || m.current_option > highest)) {
        return "highlight on option " + std::to_string(m.current_option) + " of 0.." +
               std::to_string(m.last_option);
    }
    return "";
}

// The last session stays loaded until the next one starts: the fuzzer reads
// the library's coverage after each input. The last one is never unloaded, as
// the host's record it would report to is gone by the program's exit.
sim::Simulation* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    delete session;
    fuzz::Session decoded = fuzz::DecodeSession(data, size);
    const std::string out = ScratchFolder();
    session = new sim::Simulation(decoded.scenario, out, QUORVEL_PROBED_SCRIPT);
    sim::Simulation& simulation = *session;
    sim::Game& game = simulation.game();
    game.tracing = false;
    simulation.Load();

    Probe probe = nullptr;
    if (void* self = dlopen(QUORVEL_PROBED_SCRIPT, RTLD_NOW | RTLD_NOLOAD)) {
        probe = reinterpret_cast<Probe>(dlsym(self, "QuorvelMenuProbe"));
        dlclose(self);
    }
    if (!probe) Fail(-1, "the script library has no menu probe");
    const MenuState* script_menu = nullptr;
    const bool* open = nullptr;
    probe(&script_menu, &open);

    const std::string settings_path = sim::SettingsFilePath(game);
    bool existed = false;
    std::string before = ReadFile(settings_path, existed);
    for (int frame = 0; frame < decoded.scenario.frames; ++frame) {
        const auto limit = decoded.write_limits.find(frame);
        if (limit != decoded.write_limits.end()) game.write_limit = limit->second;
        simulation.RunFrame();
        if (!game.errors.empty()) Fail(frame, "simulator error: " + game.errors.front());
        const std::string problem = MenuProblem(*script_menu, *open);
        if (!problem.empty()) Fail(frame, "menu: " + problem);
        bool exists = false;
        const std::string now = ReadFile(settings_path, exists);
        if (exists && (!existed || now != before)) {
            const std::string unreadable = SettingsProblem(now);
            if (!unreadable.empty()) Fail(frame, "after a save: " + unreadable);
        }
        if (existed && !exists) Fail(frame, "the settings file is gone");
        existed = exists;
        before = now;
    }
    return 0;
}
