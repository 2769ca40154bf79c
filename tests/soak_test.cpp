// A long run of random input over the camera and the menu: the script must
// never send the game something it cannot use, and must leave a settings file
// that reads back.
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "game/output.h"
#include "settings/settings_document.h"
#include "test_support.h"

namespace {

constexpr int kFrames = 100000;

// Buttons of the camera and the menu, and the analogue controls.
constexpr uint32_t kButtons[] = {
    0x6DB8C62F, 0xE885EF16, 0x308588E6, 0x7C0162C0, 0x6319DB71, 0x05CA7C52, 0xA65EBAB4,
    0xDEB34313, 0x7DA48D2A, 0x43CDA5B0, 0x171910DC, 0x17BEC168, 0x43DBF61F, 0xFBD7B3E6,
};
constexpr uint32_t kAxes[] = {0x4D8FB4C1, 0xFDA83190, 0xA987235F,
                              0xD2047988, 0x51104035, 0x6FED71BC};

// A seeded, repeatable stream of input: presses, holds and releases, stick
// positions, and now and then the game taking the player or the menu away.
sim::Scenario RandomScenario(uint32_t seed) {
    std::mt19937 random(seed);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto pick = [&](const auto& table) { return table[random() % std::size(table)]; };
    sim::Scenario scenario;
    scenario.frames = kFrames;
    scenario.text_entry.assign(64, sim::TextEntryAnswer{2, 1, "42"});
    for (int frame = 0; frame < kFrames; ++frame) {
        sim::Event event;
        event.frame = frame;
        if (chance(30)) event.press.push_back(pick(kButtons));
        if (chance(5)) event.hold.push_back(pick(kButtons));
        if (chance(8)) event.release.push_back(pick(kButtons));
        if (chance(2)) {  // the on/off chord
            event.hold.push_back(0x6DB8C62F);
            event.press.push_back(0xE885EF16);
        }
        if (chance(20)) event.axis[pick(kAxes)] = static_cast<int32_t>(random() % 255);
        if (chance(1)) event.world.player_active = chance(70);
        if (chance(1)) event.world.blocking_menu = chance(20);
        if (chance(1)) event.world.character_usable = chance(80);
        if (chance(1)) event.world.blocking_script = chance(10);
        scenario.events.push_back(std::move(event));
    }
    return scenario;
}

TEST(Soak, HundredThousandFramesOfRandomInput) {
    const std::string out = test::TestOutDir();
    sim::Simulation simulation(RandomScenario(20261212), out, QUORVEL_SCRIPT_PATH);
    simulation.game().tracing = false;  // the run is long; the world and the errors tell
    simulation.RunAll();
    simulation.Unload();
    const sim::Game& game = simulation.game();
    ASSERT_TRUE(game.errors.empty())
        << game.errors.size() << " errors, the first: " << game.errors.front();
    EXPECT_EQ(simulation.frames_run(), kFrames);

    std::ifstream in(sim::SettingsFilePath(game), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    SettingsIni document(false, false, false);
    ASSERT_GE(document.LoadData(text), 0);
    for (const char* key :
         {"duzezav_move_speed", "duzezav_rotation_speed", "duzezav_height_speed"}) {
        const char* value = document.GetValue("duzezav", key);
        ASSERT_NE(value, nullptr) << key;
        char* end = nullptr;
        const double level = std::strtod(value, &end);
        EXPECT_EQ(*end, '\0') << key << " = " << value;
        EXPECT_TRUE(std::isfinite(level) && level >= -100.0 && level <= 100.0)
            << key << " = " << value;
    }
    EXPECT_NE(document.GetValue("duzezav", "player_moves_with_camera"), nullptr);
}

}  // namespace
