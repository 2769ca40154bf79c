// Loading the settings from arbitrary bytes. Whatever the file holds, the
// levels come out finite and within the menu's range; and when the file
// loaded, saving it and loading it again gives the same four values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "camera/camera.h"
#include "game/game.h"
#include "game/output.h"
#include "host/simulation.h"
#include "settings/settings.h"

namespace {

sim::Game& TheGame() {
    static sim::Game* game = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-fuzz-XXXXXX").string();
        const char* dir = mkdtemp(pattern.data());
        if (!dir) std::abort();
        sim::Scenario scenario;
        sim::PrepareDocuments(scenario, dir);
        auto* g = new sim::Game(scenario, dir);
        sim::SetCurrentGame(g);
        g->tracing = false;
        g->BeginFrame(0);
        return g;
    }();
    return *game;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void LoadFresh() {
    SettingsDocument.Reset();
    settings_loaded = false;
    LoadSettings();
}

bool InRange(float level) {
    return level >= -100.0f && level <= 100.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheGame().world().notifications.clear();
    const std::string path = sim::SettingsFilePath(TheGame());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;

    LoadFresh();
    const DuzezavSettings first = duzezav_settings;
    if (!InRange(first.move_speed) || !InRange(first.rotation_speed) ||
        !InRange(first.height_speed)) {
        __builtin_trap();
    }
    // The file is rewritten only when it could not be read.
    if (ReadFile(path) != bytes) return 0;

    SaveSettings();
    LoadFresh();
    const DuzezavSettings second = duzezav_settings;
    if (second.move_speed != first.move_speed || second.rotation_speed != first.rotation_speed ||
        second.height_speed != first.height_speed ||
        second.player_moves_with_camera != first.player_moves_with_camera) {
        __builtin_trap();
    }
    return 0;
}
