// Writes each scenario named on the command line as a seed of the session
// fuzzer: make_session_seeds OUT_DIR SCENARIO.json...
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "scenario/scenario.h"
#include "session_codec.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_session_seeds OUT_DIR SCENARIO.json...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int k = 2; k < argc; ++k) {
        try {
            const sim::Scenario scenario = sim::LoadScenario(argv[k]);
            const std::filesystem::path seed = out / std::filesystem::path(argv[k]).stem();
            std::ofstream(seed, std::ios::binary) << fuzz::EncodeScenario(scenario);
        } catch (const sim::ScenarioError& error) {
            std::fprintf(stderr, "make_session_seeds: %s: %s\n", argv[k], error.what());
            return 1;
        }
    }
    return 0;
}
